/*
 * Agents walk on a real nav mesh, made from a square ground with a wall across its middle, and are
 * judged by where they stand after the world has been stepped. Setting a destination projects it
 * onto the mesh and plans the path at once, so path and remaining distance can be read in the same
 * frame, while movement happens only in a step. The tests change things under a walking agent,
 * such as its transform, its active state, the mesh or the time scale, and check whether it keeps,
 * replans or drops its path. Distances are in metres.
 */
#include <gtest/gtest.h>
#include <recastnavigation/DetourCrowd.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "tests/engine/nav/NavFixture.h"

using namespace eng;
using namespace navtest;

namespace {

// Loops divide seconds by this to get frames, so 10 seconds is about 300 steps.
constexpr float kDt = 1.0f / 30;

struct AgentFixture : ::testing::Test {
  World w;
  // Ground and wall are made in the world declared above, so the order of these members matters.
  GameObject* ground = MakeGround(w);
  GameObject* wall = MakeWall(w);

  NavMeshAgent* MakeAgent(Vec3 at, const char* name = "Walker") {
    GameObject* go = w.CreateGameObject(name);
    // The position is set before the component is added, so the agent starts out at this place.
    go->transform().SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }
  // Steps until the agent stops moving or `seconds` pass; returns the frames run.
  int RunUntilStill(NavMeshAgent* a, float seconds) {
    int frames = 0;
    for (; frames < seconds / kDt; ++frames) {
      w.Step(kDt);
      // An agent starts from rest, so the first six frames are not tested. Otherwise the loop
      // could end before it had begun to move.
      if (frames > 5 && glm::length(a->velocity()) < 1e-4f) break;
    }
    return frames;
  }
  int ActiveCrowdAgents() {
    dtCrowd* crowd = NavMeshWorld::Of(w).crowd();
    int n = 0;
    // Detour's count covers the crowd's whole pool, including unused slots, so the active flag has
    // to be checked.
    for (int i = 0; i < crowd->getAgentCount(); ++i) n += crowd->getAgent(i)->active ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(AgentFixture, WalksRoundTheWallAndStopsInsideItsStoppingDistance) {
  NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 0));
  a->SetStoppingDistance(1.0f);
  const Vec3 target(15, 0, 0);
  ASSERT_TRUE(a->SetDestination(target));
  // The path is there in the same frame and goes round the wall's end.
  EXPECT_TRUE(a->hasPath());
  EXPECT_FALSE(a->pathPending());
  const float first = a->remainingDistance();
  // The shortest way past the wall's end is 2 * sqrt(15² + 10²), about 36.1 m, against 30 m
  // straight through. A path longer than 35.5 m therefore cannot cross the wall.
  EXPECT_GT(first, 2 * std::sqrt(15.0f * 15 + kWallHalfLength * kWallHalfLength) - 0.5f);
  EXPECT_LT(first, 45.0f);

  float previous = first;
  bool facedMotion = false;
  int frames = 0;
  // This is RunUntilStill written out, because position, distance and facing must be checked on
  // every frame of the walk.
  for (; frames < 30 / kDt; ++frames) {
    w.Step(kDt);
    if (frames > 5 && glm::length(a->velocity()) < 1e-4f) break;
    const Vec3 p = a->transform().position();
    ASSERT_FALSE(InsideWall(p)) << "frame " << frames << " at " << p.x << "," << p.z;
    const float remaining = a->remainingDistance();
    // The remaining distance may rise by 5 cm from small changes in the route, but otherwise it
    // has to shrink.
    EXPECT_LE(remaining, previous + 0.05f) << "frame " << frames;
    previous = remaining;
    Vec3 v = a->velocity();
    v.y = 0;
    // Facing is judged only above 1 m/s, where the direction is meaningful. A dot product over 0.9
    // means within about 26 degrees.
    if (glm::length(v) > 1 && glm::dot(glm::normalize(v), a->transform().forward()) > 0.9f) facedMotion = true;
  }
  EXPECT_LT(frames, 30 / kDt) << "never stopped";
  const float remaining = a->remainingDistance();
  EXPECT_LT(remaining, 1.0f);
  EXPECT_GT(remaining, 0.5f);  // stopped at the edge, not walked on to the point
  EXPECT_LT(Distance(a->transform().position(), target), 1.0f);
  // Arriving does not drop the path.
  EXPECT_TRUE(a->hasPath());
  EXPECT_TRUE(facedMotion);
  // It stays put.
  const Vec3 rest = a->transform().position();
  w.RunFrames(30, kDt);
  EXPECT_LT(Distance(a->transform().position(), rest), 1e-3f);
}

TEST_F(AgentFixture, NegativeStoppingDistanceClampsAndTheAgentStandsOnItsDestination) {
  NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 15));
  a->SetStoppingDistance(-3);
  EXPECT_EQ(a->stoppingDistance(), 0.0f);
  ASSERT_TRUE(a->SetDestination(Vec3(-10, 0, 15)));
  RunUntilStill(a, 10);
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  // With a stopping distance of 0 this holds only if the remaining distance is exactly 0. A tiny
  // rest would leave callers waiting for ever.
  EXPECT_LE(a->remainingDistance(), a->stoppingDistance());  // the arrival test callers use
  EXPECT_LT(Distance(a->transform().position(), Vec3(-10, 0, 15)), 1e-3f);
}

TEST_F(AgentFixture, OffMeshDestinationsAreProjectedOrRefused) {
  struct Case {
    const char* what;
    Vec3 target;
    bool ok;
    Vec3 expected;  // on the mesh, to within 0.3 m
  };
  // The ground ends at x = 30 and the mesh a little before that, so 33 is pulled back to about
  // 29.5. The point in the wall moves to its nearer side, to about x = 1, which leaves the agent
  // room beside the face at 0.5.
  const Case cases[] = {
      {"2 m above the ground", {10, 2, 5}, true, {10, 0, 5}},
      {"3.5 m above the ground", {10, 3.5f, 5}, true, {10, 0, 5}},
      {"just past the edge", {33, 0, 5}, true, {29.5f, 0, 5}},
      {"inside the wall", {0.2f, 1, 0}, true, {1, 0, 0}},
      {"far off the mesh", {100, 0, 0}, false, {}},
      {"far below", {10, -20, 5}, false, {}},
  };
  for (const Case& c : cases) {
    // Agents of earlier cases stay in the world, but no frame is stepped here, so they cannot push
    // each other.
    NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 5), c.what);
    EXPECT_EQ(a->SetDestination(c.target), c.ok) << c.what;
    EXPECT_EQ(a->hasPath(), c.ok) << c.what;
    if (!c.ok) {
      EXPECT_EQ(a->remainingDistance(), 0.0f) << c.what;
      continue;
    }
    EXPECT_NEAR(a->destination().x, c.expected.x, 0.3f) << c.what;
    EXPECT_NEAR(a->destination().y, c.expected.y, 0.3f) << c.what;
    EXPECT_NEAR(a->destination().z, c.expected.z, 0.3f) << c.what;
    // A path is at least as long as the straight line, less a small tolerance.
    EXPECT_GT(a->remainingDistance(), Distance(Vec3(-15, 0, 5), a->destination()) - 0.1f) << c.what;
  }
}

TEST_F(AgentFixture, RefusedDestinationDropsTheOldPath) {
  NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 15));
  ASSERT_TRUE(a->SetDestination(Vec3(15, 0, 15)));
  w.RunFrames(10, kDt);
  // A refusal must also clear the earlier destination, or the agent would go on to a place its
  // caller has given up.
  EXPECT_FALSE(a->SetDestination(Vec3(500, 0, 0)));
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  RunUntilStill(a, 5);
  EXPECT_LT(a->transform().position().x, 0.0f);  // it stopped instead of walking on
}

TEST_F(AgentFixture, WarpMovesOntoTheMeshAndReplans) {
  NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 0));
  // This path leads round the wall. The warp below lands on the far side, so the old route is
  // useless there.
  ASSERT_TRUE(a->SetDestination(Vec3(15, 0, 0)));
  w.RunFrames(5, kDt);

  ASSERT_TRUE(a->Warp(Vec3(14, 1.5f, 0)));  // above the ground: lands on it
  EXPECT_NEAR(a->transform().position().x, 14, 1e-3f);
  EXPECT_NEAR(a->transform().position().y, 0, 0.2f);
  // From x = 14 to 15 is 1 m, which shows that the path was planned again from the new place.
  EXPECT_NEAR(a->remainingDistance(), 1.0f, 0.05f);
  EXPECT_LT(glm::length(a->velocity()), 1e-4f);

  const Vec3 before = a->transform().position();
  // A failed warp changes nothing: position, place on the mesh and path all stay.
  EXPECT_FALSE(a->Warp(Vec3(200, 0, 0)));
  EXPECT_EQ(a->transform().position(), before);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->hasPath());

  RunUntilStill(a, 5);
  EXPECT_LT(Distance(a->transform().position(), Vec3(15, 0, 0)), 0.06f);
}

TEST_F(AgentFixture, TransformMovedFromOutsideIsFollowed) {
  NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 0));
  ASSERT_TRUE(a->SetDestination(Vec3(-15, 0, 20)));
  w.RunFrames(10, kDt);

  // Teleported past the wall: the agent carries on from there, not from where it was.
  a->transform().SetPosition(Vec3(15, 0, 0));
  // The step has to take over the new transform. If the agent's own position won, it would be
  // pulled back to x = -15.
  w.Step(kDt);
  EXPECT_GT(a->transform().position().x, 14.0f);
  EXPECT_TRUE(a->hasPath());
  // The straight line from (15, 0) to (-15, 20) is already 36 m.
  EXPECT_GT(a->remainingDistance(), 30.0f);

  // Off the mesh: out of the crowd, left where it was put; back near the mesh it rejoins.
  a->transform().SetPosition(Vec3(300, 0, 0));
  w.Step(kDt);
  EXPECT_FALSE(a->isOnNavMesh());
  // Compared exactly, because an agent off the mesh must not write to the transform at all.
  EXPECT_EQ(a->transform().position(), Vec3(300, 0, 0));
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  a->transform().SetPosition(Vec3(-20, 0.5f, 20));
  w.Step(kDt);
  EXPECT_TRUE(a->isOnNavMesh());
  // No new destination is set, so the one from the start must have outlived the time off the mesh.
  RunUntilStill(a, 10);
  EXPECT_LT(Distance(a->transform().position(), Vec3(-15, 0, 20)), 0.06f);
}

TEST_F(AgentFixture, StoppedAgentHoldsStillAndKeepsItsPath) {
  NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 15));
  ASSERT_TRUE(a->SetDestination(Vec3(15, 0, 15)));
  w.RunFrames(20, kDt);
  a->SetIsStopped(true);
  // One step lets the stop take effect before the resting position is recorded.
  w.Step(kDt);
  const Vec3 held = a->transform().position();
  const float remaining = a->remainingDistance();
  w.RunFrames(30, kDt);
  EXPECT_LT(Distance(a->transform().position(), held), 1e-3f);
  EXPECT_NEAR(a->remainingDistance(), remaining, 1e-3f);
  EXPECT_TRUE(a->hasPath());
  // A destination set while stopped waits for the resume.
  ASSERT_TRUE(a->SetDestination(Vec3(15, 0, 20)));
  // The new path must not start the agent moving, since only the resume may do that.
  w.RunFrames(10, kDt);
  EXPECT_LT(Distance(a->transform().position(), held), 1e-3f);
  a->SetIsStopped(false);
  RunUntilStill(a, 20);
  EXPECT_LT(Distance(a->transform().position(), Vec3(15, 0, 20)), 0.06f);
}

TEST_F(AgentFixture, DisabledOrDeactivatedAgentsLeaveTheCrowd) {
  NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 15), "A");
  NavMeshAgent* b = MakeAgent(Vec3(-15, 0, -15), "B");
  ASSERT_TRUE(a->SetDestination(Vec3(15, 0, 15)));
  ASSERT_TRUE(b->SetDestination(Vec3(15, 0, -15)));
  w.Step(kDt);
  EXPECT_EQ(ActiveCrowdAgents(), 2);

  a->gameObject()->SetActive(false);
  // Switching off the object and switching off the component are separate routes, and both must
  // free the slot.
  b->SetEnabled(false);
  // No step lies between, so the agents leave at once and not at the next frame.
  EXPECT_EQ(ActiveCrowdAgents(), 0);
  EXPECT_FALSE(a->isOnNavMesh());
  const Vec3 parked = a->transform().position();
  w.RunFrames(10, kDt);
  EXPECT_EQ(a->transform().position(), parked);

  // Back on: placed where the object now is, with no destination.
  a->transform().SetPosition(Vec3(5, 0, 5));
  a->gameObject()->SetActive(true);
  w.Step(kDt);
  EXPECT_TRUE(a->isOnNavMesh());
  // Unlike leaving the mesh, being switched off forgets the destination.
  EXPECT_FALSE(a->hasPath());
  EXPECT_LT(Distance(a->transform().position(), Vec3(5, 0, 5)), 1e-3f);
  // Only one, because B is still disabled.
  EXPECT_EQ(ActiveCrowdAgents(), 1);

  // Destroyed: gone from the crowd by the end of the frame.
  Destroy(a->gameObject());
  w.Step(kDt);
  EXPECT_EQ(ActiveCrowdAgents(), 0);
}

TEST_F(AgentFixture, RebuildingTheMeshKeepsAgentsWalking) {
  NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 0));
  ASSERT_TRUE(a->SetDestination(Vec3(15, 0, 0)));
  w.RunFrames(10, kDt);
  wall->SetActive(false);  // straight through now
  w.Step(kDt);
  ASSERT_TRUE(a->hasPath());
  // With the wall gone the path is the straight line, so matching the direct distance proves that
  // it was planned again on the new mesh.
  EXPECT_NEAR(a->remainingDistance(), Distance(a->transform().position(), Vec3(15, 0, 0)), 0.2f);
  RunUntilStill(a, 20);
  EXPECT_LT(Distance(a->transform().position(), Vec3(15, 0, 0)), 0.06f);
}

TEST_F(AgentFixture, PausedGameTimeHoldsAgents) {
  NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 15));
  ASSERT_TRUE(a->SetDestination(Vec3(15, 0, 15)));
  w.RunFrames(10, kDt);
  const Vec3 at = a->transform().position();
  // The agent is in mid-walk, so leftover velocity would show as drift in the exact comparison
  // below.
  w.time().timeScale = 0;
  w.RunFrames(10, kDt);
  EXPECT_EQ(a->transform().position(), at);
}

TEST_F(AgentFixture, CrowdTakes1024AgentsAndWarnsPastThat) {
  LogCapture log;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < NavMeshWorld::kMaxAgents + 1; ++i) {
    // The grid keeps the agents on the ground: index 1024 is column 24 of row 25, at x = 5.6 and z
    // = 27.
    float x = -28 + (i % 40) * 1.4f, z = -28 + (i / 40) * 2.2f;
    agents.push_back(MakeAgent(Vec3(x, 0, z)));
  }
  w.Step(kDt);
  int on = 0;
  for (NavMeshAgent* a : agents) on += a->isOnNavMesh() ? 1 : 0;
  EXPECT_EQ(on, NavMeshWorld::kMaxAgents);
  // Slots go in order of creation, so the last agent is the one left out.
  EXPECT_FALSE(agents.back()->isOnNavMesh());
  EXPECT_EQ(log.Count("Nav crowd is full"), 1);
}

TEST_F(AgentFixture, ShorterStoppingDistanceAfterHaltingWalksOn) {
  NavMeshAgent* a = MakeAgent(Vec3(-15, 0, 15));
  a->SetStoppingDistance(3);
  ASSERT_TRUE(a->SetDestination(Vec3(-5, 0, 15)));
  RunUntilStill(a, 10);
  EXPECT_LT(a->remainingDistance(), 3.0f);
  EXPECT_GT(a->remainingDistance(), 2.5f);
  // No destination is set again, so this call alone must get the halted agent walking.
  a->SetStoppingDistance(0);
  RunUntilStill(a, 10);
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  EXPECT_LT(Distance(a->transform().position(), Vec3(-5, 0, 15)), 1e-3f);
}

TEST_F(AgentFixture, ChasesATargetWhoseDestinationIsSetEveryFrame) {
  // The way the dino AI chases: a new destination each frame, then "close
  // enough" read from the remaining distance in the same frame.
  NavMeshAgent* a = MakeAgent(Vec3(-20, 0, 0));
  a->SetStoppingDistance(1.5f);
  Vec3 target(10, 0, -20);
  bool caught = false;
  for (int frame = 0; frame < 20 / kDt && !caught; ++frame) {
    target.z += 1.0f * kDt;
    ASSERT_TRUE(a->SetDestination(target));
    // This needs a distance for the destination just set. A value of 0 from an unfinished plan
    // would count as caught on the first frame, some 36 m away, and fail the last check.
    caught = a->remainingDistance() <= 1.5f;
    w.Step(kDt);
  }
  EXPECT_TRUE(caught);
  EXPECT_LT(Distance(a->transform().position(), target), 1.6f);
}
