/*
 * Steps small scenes for a set number of frames and compares the trigger and collision callbacks
 * that arrive with the expected ones. A listening component turns its callbacks into text lines in
 * one shared journal, so the tests can check how often an event came, who heard it and in what
 * order. A typical test places objects, steps the world, reads the journal, then clears it before
 * the next phase so that old lines are not counted again. Contact details do not fit into a line
 * and are kept in the listener itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace eng;
using namespace physics_test;

namespace {

// Writes every physics callback its object hears into a shared journal.
struct Listener : Component {
  // While this is null, Note writes nothing, but collisions are still collected.
  std::vector<std::string>* journal = nullptr;
  std::vector<Collision> collisions;
  // The hearing object comes first: "zone enter walker" was heard by the zone, "walker enter zone"
  // by the walker.
  void Note(const char* what, Collider* other) {
    if (journal) journal->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
  }
  void OnTriggerEnter(Collider* other) override { Note("enter", other); }
  void OnTriggerStay(Collider* other) override { Note("stay", other); }
  void OnTriggerExit(Collider* other) override { Note("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Note("hit", c.collider);
    // Stores a copy, so contacts and velocity can be examined after the frames have run.
    collisions.push_back(c);
  }
};

struct Events : ::testing::Test {
  World world;
  std::vector<std::string> journal;
  // Layer pairs are ignored through static calls, not through the fixture's world, so they are
  // reset here to keep them out of the next test.
  void TearDown() override { Physics::ResetLayerCollisionMatrix(); }

  Listener* Listen(GameObject* go) {
    auto* l = go->AddComponent<Listener>();
    l->journal = &journal;
    return l;
  }
  // A kinematic body that the test moves by hand.
  GameObject* Mover(const std::string& name, Vec3 pos, int layer = 0) {
    // The box is 0.5 m wide and solid (the false argument), so it reaches 0.25 m to each side of
    // its position.
    GameObject* go = MakeBox(world, name, pos, Vec3(0.5f), false, layer);
    go->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(go);
    return go;
  }
  // Compares whole lines, so object names have to match exactly.
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
  }
};

}  // namespace

TEST_F(Events, TriggerEnterStayExitReachBothObjects) {
  Listen(MakeBox(world, "zone", {0, 0, 0}, Vec3(2), true));
  // Spans x 4.75 to 5.25, well clear of the zone, which ends at x = 1.
  GameObject* walker = Mover("walker", {5, 0, 0});

  world.RunFrames(3, kDt);
  EXPECT_TRUE(journal.empty());

  walker->transform().SetPosition({0.5f, 0, 0});
  world.RunFrames(3, kDt);
  EXPECT_EQ(Count("zone enter walker"), 1);
  EXPECT_EQ(Count("walker enter zone"), 1);
  // Of the three frames the first gives the enter and the other two give one stay each.
  EXPECT_EQ(Count("zone stay walker"), 2);
  EXPECT_EQ(journal.front(), "zone enter walker");

  journal.clear();
  walker->transform().SetPosition({5, 0, 0});
  world.RunFrames(3, kDt);
  // Comparing the whole journal also proves that no stay follows the move out and that the zone
  // hears the exit first.
  EXPECT_EQ(journal, (std::vector<std::string>{"zone exit walker", "walker exit zone"}));
}

TEST_F(Events, StaticThingsInsideATriggerReportNothing) {
  Listen(MakeBox(world, "zone", {0, 0, 0}, Vec3(2), true));
  // Neither box gets a Rigidbody, unlike those from Mover, so this overlap of two static colliders
  // must stay silent.
  Listen(MakeBox(world, "rock", {0, 0, 0}));
  world.RunFrames(3, kDt);
  EXPECT_TRUE(journal.empty());
}

// The zone must hear exactly one exit however the walker leaves. The walker hears its own exit
// only if its object is still active, which is true just for the disabled collider.
TEST_F(Events, LeavingTheSimulationWhileInsideEndsThePair) {
  struct Case {
    const char* how;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // world as an argument.
    void (*leave)(World&, GameObject*);
    bool walkerHearsExit;
  };
  const Case cases[] = {
      {"destroy", [](World& w, GameObject* go) { w.Destroy(go); }, false},
      {"deactivate", [](World&, GameObject* go) { go->SetActive(false); }, false},
      {"disable collider", [](World&, GameObject* go) { go->GetComponent<BoxCollider>()->SetEnabled(false); }, true},
  };
  for (const Case& c : cases) {
    // Each case has its own world, so the walker is built by hand: Mover would put it into the
    // fixture's world.
    World w;
    journal.clear();
    Listen(MakeBox(w, "zone", {0, 0, 0}, Vec3(2), true));
    GameObject* walker = MakeBox(w, "walker", {0, 0, 0}, Vec3(0.5f));
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(walker);
    w.RunFrames(2, kDt);
    // The exit checks mean something only if the pair existed first, hence the assert.
    ASSERT_EQ(Count("zone enter walker"), 1) << c.how;

    journal.clear();
    c.leave(w, walker);
    w.RunFrames(3, kDt);
    EXPECT_EQ(Count("zone exit walker"), 1) << c.how;
    EXPECT_EQ(Count("walker exit zone"), c.walkerHearsExit ? 1 : 0) << c.how;
    EXPECT_EQ(Count("zone stay walker"), 0) << c.how;
    // The pair must be dropped from the physics world's records, not just stop reporting.
    EXPECT_EQ(w.Service<PhysicsWorld>().triggerPairCount(), 0) << c.how;
  }
}

TEST_F(Events, DestroyingFromInsideACallbackIsSafe) {
  // The zone removes whatever enters; the stone's exit follows at once and
  // nothing else is reported about it.
  struct Eater : Listener {
    void OnTriggerEnter(Collider* other) override {
      // Notes the event first, because the line needs the name of the object that is destroyed
      // next.
      Listener::OnTriggerEnter(other);
      world().Destroy(other->gameObject());
    }
  };
  GameObject* zone = MakeBox(world, "zone", {0, 0, 0}, Vec3(2), true);
  zone->AddComponent<Eater>()->journal = &journal;
  // Handles can still be asked about the objects after they are destroyed.
  Handle<GameObject> a = Mover("a", {0.3f, 0, 0});
  Handle<GameObject> b = Mover("b", {-0.3f, 0, 0});
  world.RunFrames(4, kDt);
  EXPECT_TRUE(a.WasDestroyed());
  EXPECT_TRUE(b.WasDestroyed());
  EXPECT_EQ(Count("zone enter a"), 1);
  EXPECT_EQ(Count("zone enter b"), 1);
  EXPECT_EQ(Count("zone exit a"), 1);
  EXPECT_EQ(Count("zone exit b"), 1);
  EXPECT_EQ(Count("zone stay a") + Count("zone stay b"), 0);
}

TEST_F(Events, LayerMatrixStopsTriggersAndCollisions) {
  Listen(MakeBox(world, "zone", {0, 0, 0}, Vec3(2), true, 8));
  Mover("walker", {0, 0, 0}, 9);
  Physics::IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped, since the setting holds for the pair in either order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  world.RunFrames(3, kDt);
  EXPECT_TRUE(journal.empty());

  // Passing false lets the pair meet again. The walker already stands inside the zone, so the
  // enter comes without any movement.
  Physics::IgnoreLayerCollision(8, 9, false);
  world.RunFrames(2, kDt);
  EXPECT_EQ(Count("zone enter walker"), 1);

  // A dropped ball passes through a floor on an ignored layer.
  GameObject* floor = MakeBox(world, "floor", {20, 0, 0}, Vec3(10, 1, 10), false, 4);
  GameObject* ball = MakeBall(world, "ball", {20, 2, 0}, 0.25f);
  ball->SetLayer(6);
  Physics::IgnoreLayerCollision(4, 6);
  world.RunFor(1.0f, kDt);
  // One second of free fall covers about 4.9 m, from y = 2 to about -2.9, while a ball resting on
  // the floor would stay near 0.75.
  EXPECT_LT(ball->transform().position().y, -1.0f);
  (void)floor;
}

TEST_F(Events, CollisionEnterOnceWithContactsAndRelativeVelocity) {
  Listen(MakeBox(world, "floor", {0, -0.5f, 0}, Vec3(10, 1, 10)));
  GameObject* ball = MakeBall(world, "ball", {0, 1, 0}, 0.25f);
  Listener* ballEar = Listen(ball);
  // The ball falls 0.75 m in about 0.4 s and then rests, so the single hit also shows that lasting
  // contact is not reported as a new enter.
  world.RunFor(1.5f, kDt);
  EXPECT_EQ(Count("ball hit floor"), 1);
  EXPECT_EQ(Count("floor hit ball"), 1);
  ASSERT_EQ(ballEar->collisions.size(), 1u);
  const Collision& c = ballEar->collisions[0];
  EXPECT_EQ(c.gameObject->name(), "floor");
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-2f);  // from the floor towards the ball
  EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
  // A fall of 0.75 m ends at about 3.8 m/s, which leaves room above the limit of 2.
  EXPECT_GT(c.relativeVelocity.y, 2.0f);  // the floor comes up at the falling ball
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.03f);
}

// At 700 m/s a stone covers 14 m in a 0.02 s frame while the box is 0.6 m thick, so checking only
// the positions at the end of frames could miss it.
TEST_F(Events, SlingshotStoneDoesNotTunnelThroughADino) {
  // A dino-sized box 20 m away; stones of 0.1 kg launched with the slingshot's
  // impulse range (10 to 70 N s, so 100 to 700 m/s) straight at it.
  for (float impulse : {10.0f, 40.0f, 70.0f}) {
    for (bool trigger : {false, true}) {
      World w;
      journal.clear();
      GameObject* dino = MakeBox(w, "dino", {0, 1, -20}, Vec3(1.2f, 2, 0.6f), trigger);
      Listen(dino);
      GameObject* stone = MakeBall(w, "stone", {0, 1, 0}, 0.05f, 0.1f);
      stone->AddComponent<Listener>()->journal = &journal;
      // Keeps the flight level at the height of the box's centre.
      stone->GetComponent<Rigidbody>()->useGravity = false;
      stone->GetComponent<Rigidbody>()->AddForce({0, 0, -impulse}, ForceMode::Impulse);
      w.RunFrames(20, kDt);
      std::string what = trigger ? "enter" : "hit";
      EXPECT_EQ(Count("dino " + what + " stone"), 1) << impulse << (trigger ? " trigger" : " solid");
      EXPECT_EQ(Count("stone " + what + " dino"), 1) << impulse << (trigger ? " trigger" : " solid");
      if (!trigger) {
        // A solid box must hold the stone on the near side of its centre; a trigger lets it pass,
        // so its position is not checked.
        EXPECT_GT(stone->transform().position().z, -20.0f) << impulse;
      }
    }
  }
}
