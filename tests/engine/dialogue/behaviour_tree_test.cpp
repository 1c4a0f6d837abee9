/*
 * Runs behaviour trees parsed from inline JSON and checks their effect on the owner's Blackboard.
 * BtWorld builds one NPC with a Blackboard and a BehaviourTreeOwner, and each test ticks that
 * owner by hand, changing variables or finishing a held action between ticks. The last test only
 * parses, to check the errors for bad data.
 */
#include <gtest/gtest.h>

#include "engine/dialogue/BehaviourTree.h"
#include "engine/dialogue/Blackboard.h"
#include "engine/dialogue/DialogueTypes.h"
#include "engine/runtime/Runtime.h"

namespace eng {
namespace {

// An action that finishes only when the test says so.
class Wait : public ActionTask {
 public:
  // Static, so a test can reach the callbacks without having the task object. It is shared by all
  // tests, which is why BtWorld clears it.
  static inline std::vector<Done> waiting;
  void Execute(TaskContext&, Done done) override { waiting.push_back(std::move(done)); }
};

struct BtWorld {
  World world;
  BehaviourTreeOwner* owner = nullptr;
  Blackboard* bb = nullptr;
  explicit BtWorld(const char* json) {
    RegisterDialogueTypes();
    // Task types are looked up by name while the tree is parsed, so both registrations must come
    // before Parse.
    ActionTasks::Register<Wait>("TestWait");
    Wait::waiting.clear();
    GameObject* go = world.CreateGameObject("NPC");
    bb = go->AddComponent<Blackboard>();
    owner = go->AddComponent<BehaviourTreeOwner>();
    owner->SetTree(Keep(BehaviourTree::Parse(Json::parse(json), "t", "behaviours/t.json", &world)));
  }
  // Owns the tree; the owner component is handed only a raw pointer to it.
  std::unique_ptr<BehaviourTree> kept;
  const BehaviourTree* Keep(std::unique_ptr<BehaviourTree> t) {
    kept = std::move(t);
    return kept.get();
  }
};

// Marks "ready" when the quest flag is set, else "idle".
const char* kMarker = R"({"root": {"id": "root", "type": "Selector", "children": [
  {"id": "ready", "type": "Sequence", "children": [
    {"id": "has", "type": "Condition", "condition": {"type": "HasVariable", "variable": "quest"}},
    {"id": "mark", "type": "Action", "action": {"type": "SetVariable", "variable": "state", "value": "ready"}}]},
  {"id": "idle", "type": "Action", "action": {"type": "SetVariable", "variable": "state", "value": "idle"}}]}})";

TEST(BehaviourTree, SelectorAndSequenceFollowConditionsOnEachTick) {
  BtWorld w(kMarker);
  // With no "quest" the condition fails, which fails the "ready" sequence, so the selector falls
  // through to "idle", whose success becomes the result of the tree.
  EXPECT_EQ(w.owner->Tick(), BtStatus::Success);
  EXPECT_EQ(w.bb->GetText("state"), "idle");
  w.bb->Set("quest", std::string("misi01"));
  w.owner->Tick();
  EXPECT_EQ(w.bb->GetText("state"), "ready");
  // Nothing ticks it between the owner's calls.
  w.bb->Remove("quest");
  // With "quest" gone, any tick during these frames would write "idle", so a state still at
  // "ready" shows that stepping the world does not run the tree.
  w.world.RunFrames(10, 0.02f);
  EXPECT_EQ(w.bb->GetText("state"), "ready");
  EXPECT_EQ(w.owner->tickCount(), 2);
}

TEST(BehaviourTree, ARunningActionResumesWhereItStopped) {
  BtWorld w(R"({"root": {"id": "root", "type": "Sequence", "children": [
    {"id": "first", "type": "Action", "action": {"type": "SetVariable", "variable": "n", "value": 1}},
    {"id": "wait", "type": "Action", "action": {"type": "TestWait"}},
    {"id": "last", "type": "Action", "action": {"type": "SetVariable", "variable": "done", "value": true}}]}})");
  EXPECT_EQ(w.owner->Tick(), BtStatus::Running);
  // Removing what the first child wrote makes a second run of it visible: it would put "n" back.
  w.bb->Remove("n");
  EXPECT_EQ(w.owner->Tick(), BtStatus::Running);
  EXPECT_FALSE(w.bb->Has("n"));  // the first child is not run again
  // One entry after two ticks means the running action was not executed again either.
  ASSERT_EQ(Wait::waiting.size(), 1u);
  // Reports success to the waiting action. The next tick picks that up and goes on to the last
  // child within the same tick.
  Wait::waiting[0](true);
  EXPECT_EQ(w.owner->Tick(), BtStatus::Success);
  EXPECT_TRUE(w.bb->Has("done"));
}

TEST(BehaviourTree, BadDataNamesTheFileAndTheNode) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"root": {"id": "root", "type": "Parallel", "children": []}})", "node 'root'"},
      {R"({"root": {"id": "root", "type": "Sequence", "children": [{"id": "c", "type": "Condition"}]}})", "node 'c'"},
      {R"({"root": {"id": "root", "type": "Selector", "children": [
         {"id": "a", "type": "Action", "action": {"type": "Fly"}}]}})",
       "unknown task type 'Fly'"},
      {R"({"root": {"id": "root", "type": "Selector", "children": [
         {"id": "x", "type": "Action", "action": {"type": "SetVariable", "variable": "v", "value": 1}},
         {"id": "x", "type": "Action", "action": {"type": "SetVariable", "variable": "v", "value": 1}}]}})",
       "node 'x'"},
      {R"({"root": {"id": "root", "type": "Sequence"}})", "needs \"children\""},
      {R"({"tree": {}})", "behaviours/t.json"},
  };
  World world;
  RegisterDialogueTypes();
  // Each error must name the file as well as the detail in mentions. The final case has no root
  // and so no node to name, which is why it looks for the file alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      BehaviourTree::Parse(Json::parse(c.json), "t", "behaviours/t.json", &world);
      // Reached only if Parse did not throw, so bad data that is accepted fails the test instead
      // of passing unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("behaviours/t.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace eng
