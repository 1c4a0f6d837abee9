// The developer tools on the shipped ranch, started in developer mode:
// teleports that take the target's yaw, the first pen unlocked, story
// quests skipped to a given one or past the end, experience added, all
// reached through the DEV button; and the frame-rate readout and the tool
// switch on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "devtools/CheatDeveloper.h"
#include "devtools/DebugTools.h"
#include "devtools/DeveloperMode.h"
#include "economy/CurrencyManager.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/input/Keys.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerProgressionManager.h"
#include "quests/AchievementManager.h"
#include "quests/QuestManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"
#include "ranch/ShelterRecord.h"
#include "tests/scenario/OneRoad.h"

using namespace eng;
using namespace one_road;

namespace {

// Experience gathered over all levels, so a gain that levels up still
// counts exactly.
long TotalExp(const PlayerProgressionManager& p) {
  long total = p.playerCurrentExp;
  // Levels already passed count at their full price, from level 1 up: at level 3 with 50 gathered,
  // the total is the price of level 1 plus that of level 2 plus 50. At level 1 the loop adds
  // nothing.
  for (int level = 1; level < p.playerLevel; ++level) total += p.CalculateExpForLevel(level);
  return total;
}

// Boots a whole game over its own save folder for each test. The developer flag is static and
// outlives the game, so it is set before the game is built and cleared afterwards; the
// HiddenWithoutTheDeveloperOption test relies on finding it off.
struct Cheats : ::testing::Test {
  std::filesystem::path dir = FreshDir("dino_cheats");
  std::unique_ptr<Game> game;
  // Borrowed from the loaded scene, never deleted here. It dangles once the scene is reloaded, as
  // in the reload test.
  CheatDeveloper* cheats = nullptr;

  void SetUp() override {
    DeveloperMode::enabled = true;
    // A fixed seed makes the random draws repeat from run to run.
    Random::InitState(5);
    game = std::make_unique<Game>(dir);
    // Ten is the limit for reaching the ranch. A failed ASSERT here makes gtest skip the test
    // body, so the tests can use `cheats` without checking it; TearDown still runs.
    ASSERT_TRUE(game->RunUntil([&] { return game->scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game->Run(1.5f);  // pens bound to their records, quests repaired
    cheats = game->world.FindObjectOfType<CheatDeveloper>();
    ASSERT_NE(cheats, nullptr);
  }
  void TearDown() override {
    // The game goes before its folder, so nothing is still using the files when they are deleted.
    game.reset();
    DeveloperMode::enabled = false;
    std::filesystem::remove_all(dir);
  }
};

// The target gets a pitch and roll of its own (20 and 10) that differ from the player's (10 and
// 0). A teleport that copied the whole rotation would pass the yaw check and fail the last two.
TEST_F(Cheats, EachTeleportTakesItsTargetsYawAndKeepsThePlayersPitchAndRoll) {
  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  CheatDeveloper* c = cheats;
  struct Case {
    const char* name;
    std::function<void()> press;
    GameObject* target;
  };
  // The lambdas capture the local pointer by value, since a member of the fixture can't be
  // captured by its name. The order fixes which yaw each target gets.
  const Case cases[] = {
      {"dino shop", [c] { c->TeleportDinoShop(); }, c->teleportDinoShopPos.get()},
      {"blacksmith", [c] { c->TeleportBlacksmith(); }, c->teleportBlacksmithPos.get()},
      {"farm", [c] { c->TeleportFarm(); }, c->teleportFarmPos.get()},
      {"pens", [c] { c->TeleportShelter(); }, c->teleportShelterPos.get()},
      {"corp shop", [c] { c->TeleportCorpshopPos(); }, c->teleportCorpshopPos.get()},
  };
  // The five targets get -90, -20, 50, 120 and 190 degrees, so negative yaws and one past 180 are
  // covered, and no two targets share a yaw.
  float yaw = -90;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(k.target, nullptr);
    player->transform().SetEulerAngles({10, 30, 0});
    k.target->transform().SetEulerAngles({20, yaw, 10});
    k.press();
    EXPECT_NEAR(Distance(player->transform().position(), k.target->transform().position()), 0, 1e-3f);
    const Vec3 e = player->transform().eulerAngles();
    // Both angles are brought into 0 to 360 before they are compared, because the transform may
    // report -90 as 270: -90 + 360 gives 270, and 190 + 360 = 550 gives 190 again. None of the
    // yaws lies near 0 or 360, where two close angles could still come out far apart.
    EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), std::fmod(yaw + 360.0f, 360.0f), 0.1f) << "the target's yaw";
    EXPECT_NEAR(e.x, 10, 0.1f) << "the player's own pitch";
    EXPECT_NEAR(e.z, 0, 0.1f) << "the player's own roll";
    yaw += 70;
  }
}

TEST_F(Cheats, UnlockFirstShelterUnlocksTheAuthoredSlot) {
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  ASSERT_NE(pens, nullptr);
  const ShopItemDataSO_ShelterSlot* first = cheats->firstShelterSlot.get();
  ASSERT_NE(first, nullptr);
  ShelterRecord* record = pens->GetShelterStatus(first);
  ASSERT_NE(record, nullptr);
  record->isUnlocked = false;  // as on a save from before the first pen was bought
  // Counted after the pen is locked again, so the first unlock must raise it by exactly one
  // whatever else the save has open.
  const int before = pens->GetUnlockedShelterAmount();
  cheats->UnlockFirstShelter();
  EXPECT_TRUE(record->isUnlocked);
  EXPECT_EQ(pens->GetUnlockedShelterAmount(), before + 1);
  cheats->UnlockFirstShelter();  // again: nothing more
  EXPECT_EQ(pens->GetUnlockedShelterAmount(), before + 1);
}

TEST_F(Cheats, SkippingQuestsStopsAfterTheGivenQuestOrCompletesAllPastTheEnd) {
  QuestManager* quests = QuestManager::instance.get();
  ASSERT_NE(quests, nullptr);
  // More than three, so that at least one quest lies behind the third and stopping can be told
  // from completing everything.
  ASSERT_GT(quests->allQuest.size(), 3u);
  const QuestDataSO* third = quests->allQuest[2]->questData.get();
  // Locked by hand, or the later check would pass on a pen that had been open all along.
  ShelterEntityManager::instance->GetShelterStatus(cheats->firstShelterSlot.get())->isUnlocked = false;
  cheats->SkipQuestTo(third);
  // The given quest is completed too: entries 0, 1 and 2 read true, entry 3 and those after it
  // false.
  for (size_t i = 0; i < quests->allQuest.size(); ++i)
    EXPECT_EQ(quests->allQuest[i]->isCompleted, i <= 2) << quests->allQuest[i]->questID;
  EXPECT_TRUE(ShelterEntityManager::instance->GetShelterStatus(cheats->firstShelterSlot.get())->isUnlocked)
      << "skipping unlocks the first pen";

  // A quest that is no record of the list (none at all, here) runs past the end.
  cheats->SkipQuestTo(nullptr);
  // The list still holds the first skip's result, so this call has to complete the rest from entry
  // 3 on.
  for (auto& q : quests->allQuest) EXPECT_TRUE(q->isCompleted) << q->questID;
}

// One row per button: what to press, the quest it stops at, and the experience it adds.
TEST_F(Cheats, TheSkipButtonsStopAtTheirQuestAndAddTheirExperience) {
  QuestManager* quests = QuestManager::instance.get();
  PlayerProgressionManager* p = PlayerProgressionManager::instance.get();
  ASSERT_TRUE(quests && p);
  struct Case {
    std::function<void()> press;
    const QuestDataSO* to;
    long exp;
  };
  CheatDeveloper* c = cheats;
  // Completed quests carry over from row to row, so the row with the earlier quest must come
  // first. The other way round, the quest after the earlier target would already be completed and
  // the check for it would fail.
  const Case cases[] = {{[c] { c->SkipQuestMisiClaim(); }, c->skipToMisiAfterClaim.get(), 2000},
                        {[c] { c->SkipQuestMisiSlingshot(); }, c->skipToMisiRepairSlingshot.get(), 20000},
                        {[c] { c->AddPlayerExp(); }, nullptr, 900}};
  for (const Case& k : cases) {
    // Read anew for each row, because the gains pile up: 2000, then 20000, then 900 on top.
    const long before = TotalExp(*p);
    k.press();
    // A bare completion raises no quest event, so no quest experience comes with it.
    EXPECT_EQ(TotalExp(*p) - before, k.exp);
    // A null quest marks a button that only adds experience.
    if (!k.to) continue;
    // Ends at the list's size when no entry matches, and the ASSERT below then stops the test
    // before that index is used.
    size_t stop = 0;
    while (stop < quests->allQuest.size() && quests->allQuest[stop]->questData.get() != k.to) ++stop;
    ASSERT_LT(stop, quests->allQuest.size()) << k.to->questID << " is a quest of the list";
    EXPECT_TRUE(quests->allQuest[stop]->isCompleted);
    // The last quest of the list has no follower to look at.
    if (stop + 1 < quests->allQuest.size()) {
      EXPECT_FALSE(quests->allQuest[stop + 1]->isCompleted);
    }
  }
}

TEST_F(Cheats, TheDevButtonOpensTheToolsByTouch) {
  UiDriver ui(game->world);
  EXPECT_FALSE(ui.IsVisible("Developer Tools"));
  ASSERT_TRUE(ui.Click("devToggle")) << ui.lastError();
  game->Step();
  ASSERT_TRUE(ui.IsVisible("Developer Tools"));
  PlayerProgressionManager* p = PlayerProgressionManager::instance.get();
  const long before = TotalExp(*p);
  ASSERT_TRUE(ui.Click("exp")) << ui.lastError();
  EXPECT_EQ(TotalExp(*p) - before, 900);
  ASSERT_TRUE(ui.Click("speed")) << ui.lastError();
  auto* fpc = PlayerManager::instance->GetComponent<FirstPersonController>();
  ASSERT_NE(fpc, nullptr);
  // The speed button sets the walker to a fixed 50, read straight from the controller on the
  // player.
  EXPECT_FLOAT_EQ(fpc->walkSpeed, 50);
  // The readout is written every half second, so 0.6 s spans at least one refresh. Only its suffix
  // is checked here; the number is pinned down by the steady-rate test on fpsChecker.
  game->Run(0.6f);
  EXPECT_NE(ui.Text("fpsText").find(" FPS"), std::string::npos) << ui.Text("fpsText");
}

TEST_F(Cheats, DebugRewardsAreGrantedAndTheItemCountersShown) {
  UiDriver ui(game->world);
  // The reward buttons sit inside the panel, so it is opened first and given a frame.
  ASSERT_TRUE(ui.Click("devToggle")) << ui.lastError();
  game->Step();
  CurrencyManager* wallet = CurrencyManager::instance.get();
  InventoryManager* bag = InventoryManager::Instance.get();
  PlayerDinoManager* owned = PlayerDinoManager::instance.get();
  PlayerDataManager* data = PlayerDataManager::instance.get();
  ASSERT_TRUE(wallet && bag && owned && data);
  const auto* meat = AssetDatabase::Get().Find<ItemData>("meat");
  const auto* skin = AssetDatabase::Get().Find<SkinDataSO>("lasso_gold");
  ASSERT_TRUE(meat && skin);
  // Every reward is measured as a long, so amounts, a list size and a yes-or-no can share one
  // check of the difference.
  struct Case {
    const char* button;
    std::function<long()> measure;
    long gain;
  };
  // The skin row expects 0 to become 1, so it also requires that the skin is still locked when the
  // test begins.
  const Case cases[] = {
      {"getDiamond", [&] { return long{wallet->GetCurrentDiamond()}; }, 100},
      {"getItem", [&] { return long{bag->GetItemAmount(meat)}; }, 5},
      {"getDino", [&] { return static_cast<long>(owned->dinos.size()); }, 1},
      {"getSkin", [&] { return long{data->IsSkinUnlocked(skin)}; }, 1},
  };
  for (const Case& c : cases) {
    const long before = c.measure();
    ASSERT_TRUE(ui.Click(c.button)) << c.button << ": " << ui.lastError();
    game->Step();
    EXPECT_EQ(c.measure() - before, c.gain) << c.button;
  }

  // Entries 0, 1, 3 and 2 are the rock, carrot, grass and meat counters.
  AchievementManager* achievements = AchievementManager::instance.get();
  ASSERT_NE(achievements, nullptr);
  ASSERT_GE(achievements->specificItemStatus.size(), 4u);
  // Each entry gets its own number, so two swapped counters would show: entry 2 becomes 12 and
  // must appear as meat, entry 3 becomes 13 and must appear as grass.
  for (int i = 0; i < 4; ++i) achievements->specificItemStatus[static_cast<size_t>(i)].collectedAmount = 10 + i;
  game->Run(0.1f);
  EXPECT_EQ(ui.Text("achRock"), "10");
  EXPECT_EQ(ui.Text("achCarrot"), "11");
  EXPECT_EQ(ui.Text("achGrass"), "13");
  EXPECT_EQ(ui.Text("achMeat"), "12");
}

TEST_F(Cheats, TheReloadKeyLoadsTheRanchAgain) {
  // A handle turns empty when its object is destroyed, where a raw pointer would dangle. It is the
  // only sign of the reload, since the scene's name is the same before and after.
  Handle<CheatDeveloper> before = cheats;
  Input::Get().Play(ScriptedInput().At(0).KeyDown(keys::R).At(0.05).KeyUp(keys::R));
  ASSERT_TRUE(game->RunUntil([&] { return !before; }, 3)) << "the old scene's objects are gone";
  EXPECT_EQ(game->scene(), SceneHandlerManager::kHomeSceneName);
  game->Step(2);
  EXPECT_NE(game->world.FindObjectOfType<CheatDeveloper>(), nullptr);
}

TEST(DeveloperPanel, HiddenWithoutTheDeveloperOption) {
  const auto dir = FreshDir("dino_cheats_off");
  {
    // The inner block destroys the game before its folder is deleted.
    Game game(dir);
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game.Step(2);
    UiDriver ui(game.world);
    EXPECT_FALSE(ui.IsVisible("devToggle"));
    EXPECT_FALSE(ui.IsVisible("fpsText"));
  }
  std::filesystem::remove_all(dir);
}

TEST(DebugOverlays, FiftyFramesASecondAtASteadyFiftieth) {
  World world;
  GameObject* go = world.CreateGameObject("FPS");
  go->AddComponent<RectTransform>();
  Label* text = go->AddComponent<Label>();
  fpsChecker* fps = go->AddComponent<fpsChecker>();
  fps->fpsTxt.Reset(text);
  // One frame of 0.02 s is far from the half second, so the label must still be empty.
  world.Step(0.02f);
  EXPECT_EQ(text->text, "") << "nothing before the first half second";
  // Brings the total to 0.52 s, just past the first refresh; frames of 0.02 s make 1 / 0.02 = 50.
  world.RunFor(0.5f, 0.02f);
  EXPECT_EQ(text->text, "50 FPS");
  // Emptied so that the next "50 FPS" has to be written again and can't be left over.
  text->SetText("");
  world.Step(0.0f);  // a frame that took no time has no rate and divides by nothing
  world.RunFor(0.52f, 0.02f);
  EXPECT_EQ(text->text, "50 FPS") << "shown again every half second";
}

TEST(DebugOverlays, TheToolSwitchStartsOnTheLassoAndFlips) {
  World world;
  GameObject* sling = world.CreateGameObject("Sling");
  GameObject* lasso = world.CreateGameObject("Lasso");
  // Starts the wrong way round, sling on and lasso off, so the first frame must set both for the
  // checks to hold.
  lasso->SetActive(false);
  auto* sw = world.CreateGameObject("Switch")->AddComponent<DebugSwitchSlingshotLasso>();
  sw->slingshotObj.emplace_back(sling);
  sw->lassoObj.emplace_back(lasso);
  world.Step(0.02f);
  EXPECT_TRUE(sw->isLasso);
  EXPECT_TRUE(lasso->activeSelf());
  EXPECT_FALSE(sling->activeSelf());
  // The flip shows at once; no frame is stepped before the checks.
  sw->ToggleSwitch();
  EXPECT_FALSE(lasso->activeSelf());
  EXPECT_TRUE(sling->activeSelf());
}

}  // namespace
