/*
 * Checks when component callbacks run and in what order, then how lookups, reparenting and
 * transform versions behave. The fixture points g_calls at its own vector and each Recorder
 * appends "tag:callback" to it, so a test drives the World with Step, SetActive or Destroy and
 * compares the whole sequence. A tag travels through g_nextTag, which has to be set before
 * AddComponent because Awake already runs inside that call. Tests clear the list between stages,
 * so each comparison covers just the calls since the last clear.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

// Null outside a running test. The fixture's World is destroyed after TearDown, so Note checks the
// pointer and drops whatever callbacks arrive that late.
std::vector<std::string>* g_calls = nullptr;
std::string g_nextTag;

struct Recorder : Component {
  // Copied when the component is constructed, so the tag is in place before Awake notes it, and
  // later changes to g_nextTag don't affect it.
  std::string tag = g_nextTag;
  void Note(const char* what) {
    if (g_calls) g_calls->push_back(tag + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

struct Fixture : ::testing::Test {
  std::vector<std::string> calls;
  World world;
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent);
    // Must come before AddComponent, or Awake and OnEnable would be recorded under the previous
    // tag.
    g_nextTag = name;
    return go->AddComponent<Recorder>();
  }
};

}  // namespace

TEST_F(Fixture, LifecycleOrderFromCreationToDestruction) {
  Recorder* a = Make("a");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));  // at once
  calls.clear();
  // Start waits for the first frame and then runs ahead of Update in that same frame.
  world.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
  calls.clear();

  world.Destroy(a->gameObject());
  // No callbacks yet, but every handle is already empty.
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(a->IsAlive());
  // The doomed component gets no further Update or LateUpdate in this frame, only its two closing
  // callbacks.
  world.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(Fixture, DestroyedObjectIsEmptyEverywhereAtOnceButMemoryStaysUntilFrameEnd) {
  struct Killer : Component {
    Handle<GameObject> victim;
    Handle<Recorder> victimComponent;
    bool sawEmpty = false;
    std::string nameAfter;
    void Update() override {
      // The raw pointer is fetched before Destroy because the handle yields null right afterwards.
      // In later frames it is null from the start, and the early return keeps sawEmpty and
      // nameAfter as they were.
      GameObject* raw = victim.get();
      if (!raw) return;
      world().Destroy(raw);
      sawEmpty = !victim && !victimComponent && world().Find("victim") == nullptr;
      nameAfter = raw->name();  // still safe to touch this frame (ASan would catch it)
    }
  };
  Recorder* v = Make("victim");
  GameObject* k = world.CreateGameObject("killer");
  auto* killer = k->AddComponent<Killer>();
  killer->victim = v->gameObject();
  killer->victimComponent = v;
  world.Step(0.02f);
  EXPECT_TRUE(killer->sawEmpty);
  EXPECT_EQ(killer->nameAfter, "victim");
  // Once the frame has ended the victim is really gone and just the killer remains.
  EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(Fixture, ChildrenAreDestroyedWithParentAndDeactivationCascades) {
  Recorder* p = Make("p");
  Recorder* c = Make("c", p->gameObject());
  world.Step(0.02f);
  calls.clear();

  // Deactivation reports the parent first, then the child. The child's own activeSelf flag stays
  // true, which is what lets it come back when the parent is reactivated.
  p->gameObject()->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
  EXPECT_FALSE(c->gameObject()->activeInHierarchy());
  EXPECT_TRUE(c->gameObject()->activeSelf());
  calls.clear();
  world.Step(0.02f);
  EXPECT_TRUE(calls.empty());  // inactive objects get no Update

  p->gameObject()->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
  calls.clear();
  Handle<Recorder> hc(c);
  // Destroying the parent empties handles to the child's components at once. The callbacks follow
  // in the next Step with the child ahead of its parent, the reverse of the deactivation order.
  world.Destroy(p->gameObject());
  EXPECT_FALSE(hc);
  world.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
  EXPECT_TRUE(world.objects().empty());
}

TEST_F(Fixture, InactiveObjectAwakesOnFirstActivationAndStartWaitsForIt) {
  GameObject* go = world.CreateGameObject("late");
  // Deactivated before the component is added, so AddComponent runs neither Awake nor OnEnable;
  // SetActive(true) makes up for both on the spot.
  go->SetActive(false);
  g_nextTag = "late";
  go->AddComponent<Recorder>();
  world.Step(0.02f);
  EXPECT_TRUE(calls.empty());
  go->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  calls.clear();
  world.Step(0.02f);
  EXPECT_EQ(calls.front(), "late:Start");
}

TEST_F(Fixture, DisabledComponentSkipsUpdateAndStart) {
  Recorder* r = Make("r");
  r->SetEnabled(false);
  calls.clear();
  world.Step(0.02f);
  EXPECT_TRUE(calls.empty());
  // A Start that was held back while the component was disabled is still owed. OnEnable comes from
  // this call, the other three from the Step.
  r->SetEnabled(true);
  world.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(Fixture, DelayedDestroyHappensAtItsGameTime) {
  Handle<Recorder> r = Make("r");
  world.Destroy(r->gameObject(), 1.0f);
  // Nine frames of 0.1 bring the clock to 0.9 s, short of the 1.0 s delay; the tenth reaches it.
  world.RunFrames(9, 0.1f);
  EXPECT_TRUE(r);
  world.Step(0.1f);
  EXPECT_FALSE(r);
}

TEST_F(Fixture, FixedStepsFollowAccumulatedGameTime) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* c = world.CreateGameObject("c")->AddComponent<Counter>();
  // A zero-length frame gets Start out of the way without adding game time, so the fixed-step
  // count begins with no remainder.
  world.Step(0.0f);  // Start
  world.RunFrames(10, 0.05f);  // 0.5 s of game time -> 25 steps of 0.02
  EXPECT_EQ(c->fixed, 25);
  Time::SetTimeScale(0.5f);
  world.RunFrames(10, 0.05f);  // 0.25 s -> 12 more (with 0.01 left over)
  EXPECT_EQ(c->fixed, 37);
}

// The frame loop skips types without their own per-frame callbacks; an
// override inherited from a base, a private one, or one on a type made by
// name must still be called, in the order the components were made.
namespace {
struct BaseWalker : Component {
  void Update() override { g_calls->push_back(gameObject()->name() + ":Update"); }
};
// Declares no callback of its own, so a check that looked just at the most derived type would miss
// the inherited Update.
struct InheritsWalk : BaseWalker {};
// The override is private, so naming &PrivateLate::LateUpdate from outside wouldn't compile; the
// virtual call has to reach it all the same.
class PrivateLate : public Component {
  void LateUpdate() override { g_calls->push_back(gameObject()->name() + ":LateUpdate"); }
};
struct PrivateFixed : Component {
 private:
  void FixedUpdate() override { g_calls->push_back(gameObject()->name() + ":FixedUpdate"); }
};
// Overrides nothing. It is created first in the test to show that a skipped type doesn't disturb
// the order of the others.
struct Quiet : Component {};
}  // namespace

TEST_F(Fixture, FrameCallbacksReachEveryOverrideInCreationOrder) {
  ComponentRegistry::Register<InheritsWalk>("TestInheritsWalk");
  world.CreateGameObject("q1")->AddComponent<Quiet>();
  world.CreateGameObject("a")->AddComponent<InheritsWalk>();
  world.CreateGameObject("b")->AddComponent<PrivateLate>();
  world.CreateGameObject("f")->AddComponent<PrivateFixed>();
  ASSERT_NE(ComponentRegistry::AddTo(world.CreateGameObject("byName"), "TestInheritsWalk"), nullptr);
  GameObject* gone = world.CreateGameObject("gone");
  gone->AddComponent<BaseWalker>();
  world.CreateGameObject("c")->AddComponent<BaseWalker>();
  world.Step(0.0f);  // Start
  calls.clear();
  // Exactly one fixed step fits in 0.02 s. Calls are grouped by phase, fixed then update then
  // late, and creation order holds within each phase, so f comes first although it was made after
  // a and b.
  world.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"f:FixedUpdate", "a:Update", "byName:Update", "gone:Update", "c:Update",
                                             "b:LateUpdate"}));
  // A destroyed one drops out; the others keep their order.
  world.Destroy(gone);
  // Lets the destruction finish at the end of a frame that adds no time, so the next Step again
  // holds exactly one fixed step.
  world.Step(0.0f);
  calls.clear();
  world.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"f:FixedUpdate", "a:Update", "byName:Update", "c:Update",
                                             "b:LateUpdate"}));
}

TEST_F(Fixture, FindByNameTagAndComponentLookups) {
  Recorder* root = Make("root");
  GameObject* child = world.CreateGameObject("child", root->gameObject());
  child->SetTag("Player");
  struct Marker : Component {};
  child->AddComponent<Marker>();
  EXPECT_EQ(GameObject::Find("child"), child);
  EXPECT_EQ(GameObject::FindWithTag("Player"), child);
  EXPECT_NE(root->GetComponentInChildren<Marker>(), nullptr);
  // GetComponent looks at the object itself and not below it, unlike the child search just above.
  EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(child->GetComponentInParent<Recorder>(), root);
  EXPECT_EQ(root->gameObject()->transform().Find("child"), &child->transform());
  // Inactive objects disappear from lookup by name and from the default child search; passing true
  // brings them back into the latter.
  child->SetActive(false);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
}

TEST_F(Fixture, ReparentKeepsWorldPose) {
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetEulerAngles({0, 90, 0});
  b->transform().SetPosition({10, 0, -5});
  // Without a second argument, SetParent keeps the world pose and recomputes the local one, so b
  // must still read (10, 0, -5) although its new parent is moved and turned.
  b->transform().SetParent(&a->transform());
  Vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, -5, 1e-4);
  // b sits 5 units along -Z from a in world space, so with a at the origin it ends up at (0, 0,
  // -5).
  a->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(b->transform().position().x, 0, 1e-4);
  // Yawing 90 degrees left turns our forward (-Z) to -X.
  Vec3 f = a->transform().forward();
  EXPECT_NEAR(f.x, -1, 1e-4);
  EXPECT_NEAR(f.z, 0, 1e-4);
}

// Parts of a model nobody reads stay dirty while the model moves on: their
// poses and versions must still follow every move of any ancestor.
TEST_F(Fixture, UnreadPartsFollowEveryMoveOfTheirAncestors) {
  GameObject* root = world.CreateGameObject("root");
  GameObject* mid = world.CreateGameObject("mid", root);
  GameObject* leaf = world.CreateGameObject("leaf", mid);
  GameObject* other = world.CreateGameObject("other");
  mid->transform().SetLocalPosition({0, 1, 0});
  leaf->transform().SetLocalPosition({0, 0, 2});
  // Reading the position brings the leaf up to date, so the moves below start from a settled
  // state.
  EXPECT_NEAR(leaf->transform().position().z, 2, 1e-5);

  std::uint64_t seen = leaf->transform().version();
  root->transform().SetPosition({1, 0, 0});  // leaf now dirty, and left unread
  // Asks for the version alone and not the pose, so the leaf goes into the second move without
  // having been read.
  std::uint64_t afterFirst = leaf->transform().version();
  EXPECT_NE(afterFirst, seen);
  root->transform().SetPosition({5, 0, 0});  // moved again while the leaf is still dirty
  mid->transform().SetLocalPosition({0, 3, 0});
  EXPECT_NE(leaf->transform().version(), afterFirst) << "a second move must be seen too";
  Vec3 p = leaf->transform().position();
  // The three offsets add up: 5 from the root, 3 from mid's new local height and 2 from the leaf
  // itself.
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(p.z, 2, 1e-5);

  // Reading changes nothing; an unrelated object's move leaves it alone.
  seen = leaf->transform().version();
  EXPECT_EQ(leaf->transform().version(), seen);
  other->transform().SetPosition({9, 9, 9});
  EXPECT_EQ(leaf->transform().version(), seen);

  // Moved under a new parent, it takes the new chain's pose and a new version.
  leaf->transform().SetParent(&other->transform(), false);
  EXPECT_NE(leaf->transform().version(), seen);
  EXPECT_NEAR(leaf->transform().position().x, 9, 1e-5);
  EXPECT_NEAR(leaf->transform().position().z, 11, 1e-5);
  seen = leaf->transform().version();
  root->transform().SetPosition({0, 0, 0});
  EXPECT_EQ(leaf->transform().version(), seen) << "its old parents no longer move it";
}
