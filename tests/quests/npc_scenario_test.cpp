// The talking NPCs of the ranch as shipped: the home scene from the launch
// scene, the dialogue panel, the story quests of the NPCs and every dialogue
// tree of the content.
#include <gtest/gtest.h>

#include "engine/dialogue/BehaviourTree.h"
#include "engine/dialogue/CameraRig.h"
#include "engine/dialogue/DialoguePanel.h"
#include "engine/render/Camera.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerManager.h"
#include "quests/NPCDialog.h"
#include "quests/NPCQuest.h"
#include "quests/QuestClass.h"
#include "tests/scenario/OneRoad.h"

using namespace eng;
using namespace one_road;

namespace {

// Returns the first match, or null when there is none. NPCs without npcData are passed over, so
// callers must check the result before using it.
NPCDialog* FindNpc(World& w, const std::string& id) {
  for (NPCDialog* n : w.FindObjectsOfType<NPCDialog>())
    if (n->npcData && n->npcData->id == id) return n;
  return nullptr;
}

const QuestDataSO* Quest(const std::string& id) { return AssetDatabase::Get().Find<QuestDataSO>(id); }

// Starts the game in a folder of its own and waits for the home scene before each test. A failed
// ASSERT in SetUp keeps the test body from running, so the body can rely on panel being set.
struct Ranch : ::testing::Test {
  std::filesystem::path dir = FreshDir("dino_npc_ranch");
  std::unique_ptr<Game> game;
  DialoguePanel* panel = nullptr;
  void SetUp() override {
    // Seeded before the game is built, so random choices made during its start repeat from run to
    // run.
    Random::InitState(3);
    game = std::make_unique<Game>(dir);
    ASSERT_TRUE(game->RunUntil([&] { return game->scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game->Run(3.5f);  // markers and quests settle
    panel = game->world.FindObjectOfType<DialoguePanel>();
    ASSERT_NE(panel, nullptr);
    // The tests read a line one step after it starts, so the letter-by-letter reveal is switched
    // off.
    panel->lettersPerSecond = 0;
  }
  void TearDown() override {
    // The game is destroyed before its folder is removed, so it no longer uses the files in it.
    game.reset();
    std::filesystem::remove_all(dir);
  }
  // Taps through lines until choices show or the talk ends.
  void TapThroughLines(int most = 20) {
    // The limit keeps a talk that never moves on from hanging the test. Reaching it is not
    // reported here, so callers check afterwards that choices show or the talk has ended.
    for (int i = 0; i < most && panel->showingSubtitles(); ++i) {
      panel->ContinuePressed();
      game->Step();
    }
  }
};

TEST_F(Ranch, BuKadesGivesTheFirstQuestsAndPakTaniTakesTheLetter) {
  World& w = game->world;
  NPCDialog* kades = FindNpc(w, "npc_bu_kades");
  NPCDialog* tani = FindNpc(w, "npc_pak_tani");
  ASSERT_TRUE(kades && tani);
  // Set before the talk begins, because the first line greets the player by this name.
  PlayerDataManager::instance->playerName = "Ayu";
  const QuestDataSO* talk = Quest("misi1TalkToKades");
  const QuestDataSO* letter = Quest("side_deliverLetter");
  ASSERT_TRUE(QuestClass::IsQuestActive(talk));
  EXPECT_TRUE(kades->GetComponent<NPCQuest>()->questReadyNotificationObject->activeSelf());

  kades->Interact();
  game->Step();
  EXPECT_FALSE(PlayerManager::instance->movement->playerCanMove);
  // The game starts in Indonesian: her name, then her title once.
  EXPECT_EQ(panel->line(), "Selamat datang di desa, Ayu! Saya Bu Kades, kepala desa.");
  TapThroughLines();
  ASSERT_TRUE(panel->showingChoices());
  game->Run(1.0f);  // the focus camera frames her
  CameraRig* rig = Camera::main()->GetComponent<CameraRig>();
  ASSERT_NE(rig, nullptr);
  EXPECT_TRUE(rig->overriding());
  EXPECT_TRUE(panel->Choose(0));  // "I'm ready!"
  game->Step();
  TapThroughLines();
  EXPECT_FALSE(kades->dialogue->isRunning());
  // Ending this talk completes its quest, which in turn activates the letter quest and puts one
  // letter in the bag.
  EXPECT_TRUE(QuestClass::IsQuestAlreadyCompleted(talk));
  EXPECT_TRUE(QuestClass::IsQuestActive(letter));
  const ItemData* paper = AssetDatabase::Get().Find<ItemData>("quest_letter");
  EXPECT_EQ(InventoryManager::Instance->GetItemAmount(paper), 1);
  // The camera and the player's movement are checked one step after the talk has ended.
  game->Step();
  EXPECT_FALSE(rig->overriding());
  EXPECT_TRUE(PlayerManager::instance->movement->playerCanMove);

  tani->Interact();
  game->Step();
  TapThroughLines();
  ASSERT_TRUE(panel->showingChoices());
  // The letter count drops from 1 to 0 and the letter quest completes, both within this one talk.
  EXPECT_TRUE(panel->Choose(0));  // hands the letter over
  game->Step();
  TapThroughLines();
  EXPECT_EQ(InventoryManager::Instance->GetItemAmount(paper), 0);
  EXPECT_TRUE(QuestClass::IsQuestAlreadyCompleted(letter));
}

// Loads the trees no scenario walks through as well, so a broken one shows up here. The lower
// bound guards against a load that finds next to nothing and passes unnoticed.
TEST(NpcContent, EveryDialogueAndBehaviourTreeLoads) {
  auto dir = FreshDir("dino_npc_content");
  Game game(dir);
  auto trees = DialogueLibrary::Of(game.world).LoadAll();
  EXPECT_GE(trees.size(), 4u);
  EXPECT_FALSE(BehaviourLibrary::Of(game.world).LoadAll().empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
