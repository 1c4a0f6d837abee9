/*
 * Checks the people of the quest game in small worlds built in code: talks that complete quests,
 * hand-overs at a desk, the focus camera, walking to a place and behaviour-tree ticks. In the talk
 * tests a dialogue tree goes into the world's library under a key, the farmer's controller names
 * that key, and Interact, ContinuePressed and Choose then play the talk through the panel. How the
 * talk finishes decides what the quests and the camera do next. The quest data in FarmerQuests is
 * declared before the Game that uses it, so it outlives that game.
 */
#include <gtest/gtest.h>

#include "core/notifications/NotificationManager.h"
#include "engine/dialogue/CameraRig.h"
#include "engine/dialogue/DialoguePanel.h"
#include "engine/dialogue/DialogueTypes.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "quests/BehaviourTreeManager.h"
#include "quests/NPCDialog.h"
#include "quests/NPC_GoToTarget.h"
#include "quests/NPC_Quest.h"
#include "quests/NpcTypes.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/quests/QuestKit.h"

namespace {

using namespace quest_test;

// The quests of one NPC: talk to the farmer, then bring him two berries.
struct FarmerQuests {
  Assets a;
  QuestDataSO& talk = a.Quest("talk", QUEST_TODO::DIALOG_COMPLETE);
  // The prerequisite keeps this quest untaken until the talk is completed, which the first,
  // refused hand-over relies on.
  QuestDataSO& bring = a.Quest("bring", QUEST_TODO::MANUAL_COMPLETE, 0, {&talk});
  FarmerQuests() {
    talk.npcTargetToTalk = &a.farmer;
    bring.isNeedCustomeItem = true;
    bring.customeItem = &a.berries;
    bring.forceToShowProgression = true;
    bring.targetToProgress = 2;
  }
};

// The farmer: a dialogue actor with a tree, a focus camera and a desk.
struct Farmer {
  NPCDialog* npc = nullptr;
  NPC_Quest* desk = nullptr;
  GameObject* focus = nullptr;
  // A null handOver leaves the desk without a quest. The string in tree must match a key given to
  // AddTree for the same world, and the fields are set before EndConstruction so that the actor is
  // fully wired by then.
  Farmer(World& w, const NPCDataSO* data, const QuestDataSO* handOver, const std::string& tree) {
    RegisterDialogueTypes();
    RegisterNpcTypes();
    w.BeginConstruction();
    GameObject* go = w.CreateGameObject("Farmer");
    go->AddComponent<DialogueActor>()->actorName = "Pak Tani";
    go->AddComponent<DialogueTreeController>()->tree = tree;
    focus = w.CreateGameObject("Focus", go);
    focus->transform().SetLocalPosition({0, 1.6f, -2});
    focus->AddComponent<VirtualCamera>();
    npc = go->AddComponent<NPCDialog>();
    npc->npcData = data;
    npc->focusCam = focus;
    desk = go->AddComponent<NPC_Quest>();
    if (handOver) desk->activeQuest = {handOver};
    w.EndConstruction();
  }
};

// The library belongs to one world, so a test that builds several games has to add the tree to
// each of them.
void AddTree(World& w, const std::string& key, const std::string& json) {
  RegisterDialogueTypes();
  DialogueLibrary::Of(w).Add(DialogueTree::Parse(Json::parse(json), key, "dialogues/" + key + ".json", &w));
}

// Outputs pair with choices by position: Choose(0) leads to "bye", which finishes with success,
// and Choose(1) leads to "later", which finishes without it.
const char* kChat = R"({"nodes": [
  {"id": "hi", "type": "Statement", "statement": {"text": "Good morning"}, "outputs": ["ask"]},
  {"id": "ask", "type": "MultipleChoice", "choices": [{"statement": {"text": "Bye"}}, {"statement": {"text": "Later"}}],
   "outputs": ["bye", "later"]},
  {"id": "bye", "type": "Finish", "success": true},
  {"id": "later", "type": "Finish", "success": false}]})";

TEST(NpcQuests, TalkGivesTheNextQuestAndTheHandOverClosesIt) {
  FarmerQuests q;
  Game game(q.a, FreshSaveFile());
  game.world.CreateGameObject("toasts")->AddComponent<NotificationManager>();
  auto* panel = game.world.CreateGameObject("Dialogue Panel")->AddComponent<DialoguePanel>();
  panel->lettersPerSecond = 0;
  AddTree(game.world, "farmer", kChat);
  Farmer farmer(game.world, &q.a.farmer, &q.bring, "farmer");
  game.bag->AddItem(&q.a.berries, 3);
  game.Step();
  ASSERT_TRUE(QuestClass::IsQuestActive(&q.talk));

  // Not taken yet: the berries stay in the bag and the hand-over fails.
  bool ok = true;
  // The flag starts as true, so reading false afterwards proves that the desk wrote its refusal.
  farmer.desk->ReceiveItem(&q.a.berries, 2, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(game.bag->GetItemAmount(&q.a.berries), 3);

  // A talk turned down ("Later") completes nothing.
  farmer.npc->Interact();
  panel->ContinuePressed();
  panel->Choose(1);
  EXPECT_FALSE(QuestClass::IsQuestAlreadyCompleted(&q.talk));
  // A talk seen through completes the talk quest and gives the next one.
  farmer.npc->Interact();
  panel->ContinuePressed();
  panel->Choose(0);
  game.Step();
  EXPECT_TRUE(QuestClass::IsQuestAlreadyCompleted(&q.talk));
  EXPECT_TRUE(QuestClass::IsQuestActive(&q.bring));

  // Too few: a toast and nothing taken.
  farmer.desk->ReceiveItem(&q.a.berries, 5, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(game.bag->GetItemAmount(&q.a.berries), 3);
  // The whole queue is compared, so this also shows that the earlier refusal, before the quest was
  // taken, left no toast behind.
  EXPECT_EQ(NotificationManager::instance->warningQueues, std::vector<std::string>{"Item Tidak Cukup"});
  // Now it takes them, and the quest closes.
  farmer.desk->ReceiveItem(&q.a.berries, 2, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(game.bag->GetItemAmount(&q.a.berries), 1);
  game.Step();
  EXPECT_TRUE(QuestClass::IsQuestAlreadyCompleted(&q.bring));
  // Closed: nothing more leaves the bag.
  farmer.desk->ReceiveItem(&q.a.berries, 1, ok);
  // The flag was still true from the accepted hand-over, so the desk has to clear it again here.
  EXPECT_FALSE(ok);
  EXPECT_EQ(game.bag->GetItemAmount(&q.a.berries), 1);
}

// Every case plays the same talk up to the choices in a game of its own, lets it run for talkFor
// seconds, ends it in its own way and then expects the camera rig and the panel to be free again.
TEST(NpcQuests, TheFocusCameraIsReleasedHoweverTheTalkEnds) {
  struct Case {
    const char* name;
    float talkFor;  // seconds before the end
    std::function<void(World&, Farmer&, DialoguePanel*)> end;
    // The focus object is a child of the NPC and goes with it, so its state must not be read after
    // a case that destroys the NPC.
    bool destroys = false;
  };
  const Case cases[] = {
      {"finished after the camera came", 1.0f, [](World&, Farmer&, DialoguePanel* p) { p->Choose(0); }},
      {"finished at once", 0.1f, [](World&, Farmer&, DialoguePanel* p) { p->Choose(0); }},
      {"turned down", 1.0f, [](World&, Farmer&, DialoguePanel* p) { p->Choose(1); }},
      {"stopped", 1.0f, [](World&, Farmer& f, DialoguePanel*) { f.npc->dialogue->StopDialogue(false); }},
      {"NPC disabled", 1.0f, [](World&, Farmer& f, DialoguePanel*) { f.npc->DisableNPC(); }},
      {"NPC destroyed", 1.0f, [](World& w, Farmer& f, DialoguePanel*) { w.Destroy(f.npc->gameObject()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FarmerQuests q;
    Game game(q.a, FreshSaveFile());
    GameObject* cam = game.world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* rig = cam->AddComponent<CameraRig>();
    auto* panel = game.world.CreateGameObject("Dialogue Panel")->AddComponent<DialoguePanel>();
    panel->lettersPerSecond = 0;
    AddTree(game.world, "farmer", kChat);
    Farmer farmer(game.world, &q.a.farmer, nullptr, "farmer");
    farmer.npc->Interact();
    panel->ContinuePressed();
    game.Run(c.talkFor);
    // The focus camera comes on only after kFocusDelay, so the expected state follows from how
    // long the talk has lasted.
    EXPECT_EQ(farmer.focus->activeSelf(), c.talkFor > NPCDialog::kFocusDelay);
    c.end(game.world, farmer, panel);
    // The extra second gives a switch-on still waiting when the 0.1 second talk ended the time to
    // come through, if the ending had failed to cancel it.
    game.Run(1.0f);
    if (!c.destroys) {
      EXPECT_FALSE(farmer.focus->activeSelf());
    }
    EXPECT_FALSE(rig->overriding());
    EXPECT_FALSE(panel->showingChoices());
  }
}

// The way from (-8, -6) to (8, 6) is 20 units long, so at speed 4 it takes at least 5 seconds.
// After 2 seconds the walker can have covered 8 units at most and must not have arrived; after 12
// it stands at the bench, and the spare seconds would show an arrival announced twice.
TEST(NpcMovement, AnNpcWalksToItsPlaceAndSaysOnceThatItArrived) {
  World world;
  RegisterNpcTypes();
  navtest::MakeGround(world);
  world.Step(0.02f);
  GameObject* place = world.CreateGameObject("Bench");
  place->transform().SetPosition({8, 0, 6});
  world.BeginConstruction();
  GameObject* go = world.CreateGameObject("Walker");
  go->transform().SetPosition({-8, 0, -6});
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetSpeed(4);
  auto* walk = go->AddComponent<NPC_GoToTarget>();
  walk->destination = place;
  int arrived = 0;
  walk->OnNPCArrived.AddListener([&] { ++arrived; });
  world.EndConstruction();
  world.RunFor(2.0f, 0.02f);
  EXPECT_TRUE(walk->destinationSet);
  EXPECT_EQ(arrived, 0);
  world.RunFor(10.0f, 0.02f);
  EXPECT_EQ(arrived, 1);
  EXPECT_TRUE(walk->isArrived);
  EXPECT_LT(glm::length(go->transform().position() - place->transform().position()), 1.0f);
}

TEST(NpcBehaviour, TheTreeIsTickedOnEachQuestAndLevelEvent) {
  FarmerQuests q;
  Game game(q.a, FreshSaveFile());
  RegisterNpcTypes();
  GameObject* go = game.world.CreateGameObject("Kades");
  auto* owner = go->AddComponent<BehaviourTreeOwner>();
  // No tree is needed, since the test reads only tickCount, and that rises without one.
  owner->SetTree(nullptr);
  go->AddComponent<BehaviourTreeManager>();
  game.Step();
  struct Case {
    const char* name;
    std::function<void()> raise;
  };
  // The events are raised by hand, so the ticks can be tested without playing a quest through.
  const Case cases[] = {
      {"taken", [&] { QuestClass::OnQuestTaken.Invoke(&q.talk); }},
      {"dialogue progress", [&] { QuestClass::OnQuestProgressingOnStartDialog.Invoke(&q.talk); }},
      {"completed", [&] { QuestClass::OnQuestCompleted.Invoke(&q.talk); }},
      {"level up", [&] { game.progress->OnLevelUp.Invoke(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int before = owner->tickCount();
    c.raise();
    // The quest engine may take further quests on the same event, each a tick of its own.
    EXPECT_GE(owner->tickCount(), before + 1);
  }
  // Gone: the events no longer reach it.
  game.world.Destroy(go);
  game.Step();
  // The owner is gone and has no count left to read; the test here is that both events run through
  // without calling into it.
  QuestClass::OnQuestTaken.Invoke(&q.talk);
  game.progress->OnLevelUp.Invoke();
}

}  // namespace
