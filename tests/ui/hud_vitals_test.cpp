// The HUD's bars, level badge, quick slots and notification dots on the
// game's own ranch: each follows its manager from the first frame and after
// every change, and the quick slots hand bag stacks to the player's hand.
#include <gtest/gtest.h>

#include "core/settings/SfxManager.h"
#include "creatures/HealthClass.h"
#include "player/InventoryManager.h"
#include "player/PlayerEnergyManager.h"
#include "player/PlayerHungerManager.h"
#include "player/PlayerManager.h"
#include "player/PlayerProgressionManager.h"
#include "quests/AchievementClass.h"
#include "quests/AchievementManager.h"
#include "quests/QuestClass.h"
#include "quests/QuestManager.h"
#include "tests/ui/HudGame.h"
#include "ui/hud/Btn_OpenQuestPanel.h"
#include "ui/hud/UIPlayerHungerBar.h"

using namespace eng;
using namespace hud_test;

namespace {

// Builds the label form the bars use, so Amount(3, 100) gives "3/100". Expected texts come from
// the managers' live values, which keeps the tests independent of the starting numbers.
std::string Amount(int current, int max) { return std::to_string(current) + "/" + std::to_string(max); }

// The returned asset pointer is also compared with what the bag reports as held, so both must
// refer to the same loaded asset.
const ItemData* Item(const char* id) { return AssetDatabase::Get().Find<ItemData>(id); }

}  // namespace

// No frame is stepped between a change and the check after it, so each label has to be up to date
// as soon as the manager's call returns.
TEST(HudVitals, EachBarShowsItsManagerFromTheFirstFrameAndAfterEveryChange) {
  HudGame g("hud_vitals");
  PlayerEnergyManager* energy = PlayerEnergyManager::instance.get();
  PlayerHungerManager* hunger = PlayerHungerManager::instance.get();
  HealthClass* health = PlayerManager::instance->health.get();
  ASSERT_TRUE(energy && hunger && health);
  EXPECT_EQ(g.ui.Text("Energy Bar/Amount"), Amount(energy->currentEnergy, energy->maxEnergy));
  EXPECT_EQ(g.ui.Text("HP Bar/Amount"), Amount(health->currentHealth, health->maxHealth));

  // Taking away exactly what is there reaches zero from any starting value, which makes the 3
  // added next an absolute reading.
  energy->DecreaseEnergy(energy->currentEnergy);
  EXPECT_EQ(g.ui.Text("Energy Bar/Amount"), Amount(0, energy->maxEnergy));
  EXPECT_FLOAT_EQ(g.ui.Fill("Energy Bar/Fill"), 0.0f);
  energy->AddEnergy(3);
  EXPECT_EQ(g.ui.Text("Energy Bar/Amount"), Amount(3, energy->maxEnergy));

  // The damage must really land: if it were refused, the old label would still match the unchanged
  // health and the check below would prove nothing.
  ASSERT_TRUE(health->DecreaseHealth(30));
  EXPECT_EQ(g.ui.Text("HP Bar/Amount"), Amount(health->currentHealth, health->maxHealth));
  EXPECT_NEAR(g.ui.Fill("HP Bar/Fill"), health->GetPercentHP(), 1e-5f);
  health->GetHeal(10);
  EXPECT_EQ(g.ui.Text("HP Bar/Amount"), Amount(health->currentHealth, health->maxHealth));

  // Hunger in whole points, halves to the even one.
  hunger->maxHunger = 100.0f;
  // Subtracting current minus 12.5 leaves the meter at 12.5 wherever it started. The tie goes down
  // to the even 12, where rounding halves up would show 13.
  hunger->DecreaseHunger(hunger->currentHunger - 12.5f);
  EXPECT_EQ(g.ui.Text("Hunger Bar/Amount"), "12/100");
  // A negative decrease adds a point. This tie goes up to 14, where plain truncation would show
  // 13, so the two readings together pin the rounding down.
  hunger->DecreaseHunger(-1.0f);  // 13.5
  EXPECT_EQ(g.ui.Text("Hunger Bar/Amount"), "14/100");
  // A loaded meter too large for whole points reads the largest.
  hunger->Load(5e9f, 3e38f);
  // 2147483520 is 2^31 - 128, the largest float that still fits a 32-bit int. INT_MAX itself has
  // no float form and rounds up to 2^31, which would overflow the conversion.
  EXPECT_EQ(g.ui.Text("Hunger Bar/Amount"), "2147483520/2147483520");
}

TEST(HudVitals, TheHungerBarTellsTheSceneWhenTheMeterRunsEmptyAndRefills) {
  HudGame g("hud_hunger_events");
  PlayerHungerManager* hunger = PlayerHungerManager::instance.get();
  UIPlayerHungerBar* bar = g.game.world.FindObjectOfType<UIPlayerHungerBar>();
  ASSERT_TRUE(hunger && bar);
  std::vector<std::string> heard;
  bar->OnHungerEmpty.AddListener([&] { heard.push_back("empty"); });
  bar->OnHungerNotEmpty.AddListener([&] { heard.push_back("not empty"); });
  // Asks for 5 points more than the meter holds, so the label must stop at 0 and not go negative.
  hunger->DecreaseHunger(hunger->currentHunger + 5);
  EXPECT_EQ(g.ui.Text("Hunger Bar/Amount"), Amount(0, static_cast<int>(hunger->maxHunger)));
  hunger->AddHunger(40);
  ASSERT_FALSE(hunger->isHungerEmpty);
  // Comparing the whole list checks the order and also that each event fired exactly once.
  EXPECT_EQ(heard, (std::vector<std::string>{"empty", "not empty"}));
}

TEST(HudLevel, TheBadgeAndTheExperienceBarFollowEveryGainAndLevelUp) {
  HudGame g("hud_level");
  PlayerProgressionManager* progress = PlayerProgressionManager::instance.get();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(g.ui.Text("Level Text"), std::to_string(progress->playerLevel));
  EXPECT_EQ(g.ui.Text("Exp Bar/Amount"), Amount(progress->playerCurrentExp, progress->playerMaxExp));
  // Kept before any gain, because the later check needs the level the game started with.
  const int level = progress->playerLevel;
  progress->AddExp(1);
  EXPECT_EQ(g.ui.Text("Exp Bar/Amount"), Amount(progress->playerCurrentExp, progress->playerMaxExp));
  // Enough for a level-up: the badge moves on and the bar restarts.
  progress->AddExp(progress->playerMaxExp - progress->playerCurrentExp);
  ASSERT_GT(progress->playerLevel, level);
  EXPECT_EQ(g.ui.Text("Level Text"), std::to_string(progress->playerLevel));
  // Both numbers are read again after the gain, so the check holds whatever the new level's
  // experience and limit are.
  EXPECT_EQ(g.ui.Text("Exp Bar/Amount"), Amount(progress->playerCurrentExp, progress->playerMaxExp));
}

TEST(HudQuickSlots, EachSlotShowsTheBagStackOfItsIndexAndATapHoldsIt) {
  HudGame g("hud_quick_slots");
  InventoryManager* bag = InventoryManager::Instance.get();
  ASSERT_NE(bag, nullptr);
  // Starting items would take up slots and shift the indexes, so the bag is emptied first and the
  // meat can land at index 0.
  bag->ClearItemWARNING();
  g.Step();
  ASSERT_GT(bag->AddItem(Item("meat"), 2), 0);
  ASSERT_GT(bag->AddItem(Item("stone"), 5), 0);
  bool full = false;
  ItemDataStatus* meat = bag->GetItemStatus(Item("meat"), false, full);
  ItemDataStatus* stone = bag->GetItemStatus(Item("stone"), false, full);
  ASSERT_TRUE(meat && stone);
  // Leaves a gap at indexes 1 and 2. A bar that merely listed stacks in order would show the stone
  // in the second slot; by index it belongs in Quick Slot 4, as the names count from 1 and indexes
  // from 0.
  bag->SwitchIndexSlot(stone, 3);
  g.Step();
  ASSERT_EQ(meat->slotIndex, 0);
  ASSERT_EQ(stone->slotIndex, 3);
  struct Case {
    const char* slot;
    bool shown;
    std::string amount;
  };
  const Case cases[] = {{"Quick Slot 1", true, "2"},
                        {"Quick Slot 2", false, ""},
                        {"Quick Slot 3", false, ""},
                        {"Quick Slot 4", true, "5"},
                        {"Quick Slot 5", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(g.ui.IsVisible(std::string(c.slot) + "/Icon"), c.shown);
    if (c.shown) {
      EXPECT_EQ(g.ui.Text(std::string(c.slot) + "/Amount"), c.amount);
    }
  }

  ASSERT_TRUE(g.ui.Click("Quick Slot 4")) << g.ui.lastError();
  EXPECT_EQ(bag->CheckItemHold(), Item("stone"));
  ASSERT_TRUE(g.ui.Click("Quick Slot 1"));
  EXPECT_EQ(bag->CheckItemHold(), Item("meat"));
  // The bag changes under the slots: they follow.
  bag->DecreaseItem(Item("stone"), 2);
  EXPECT_EQ(g.ui.Text("Quick Slot 4/Amount"), "3");
  // The stack goes from 5 to 3 and now to 0, and a used-up stack must take its icon off the slot.
  bag->DecreaseItem(Item("stone"), 3);
  EXPECT_FALSE(g.ui.IsVisible("Quick Slot 4/Icon"));

  // An empty slot empties a full hand, and leaves an empty hand alone.
  ASSERT_TRUE(g.ui.Click("Quick Slot 1"));  // a spent stack emptied the hand
  ASSERT_EQ(bag->CheckItemHold(), Item("meat"));
  int holdChanges = 0;
  // Subscribed only once the meat is in hand, so the counter sees nothing but the taps on the
  // empty slot. The counter's address serves as the owner key for unsubscribing.
  bag->OnCurrentHoldItemChanged.Subscribe([&](const ItemDataStatus*) { ++holdChanges; }, &holdChanges);
  ASSERT_TRUE(g.ui.Click("Quick Slot 2"));
  EXPECT_EQ(bag->CheckItemHold(), nullptr);
  EXPECT_EQ(holdChanges, 1);
  ASSERT_TRUE(g.ui.Click("Quick Slot 2"));
  // The count staying at 1 shows that the second tap raised no event at all, which a check of the
  // empty hand alone could not tell.
  EXPECT_EQ(holdChanges, 1);
  // The listener writes to a local that is destroyed before the game is, so it must be removed
  // before the test ends.
  bag->OnCurrentHoldItemChanged.UnsubscribeOwner(&holdChanges);
}

TEST(HudQuickSlots, TheBarHidesWhileADialogueRunsOrTheHudIsOff) {
  HudGame g("hud_quick_hide");
  PlayerManager* player = PlayerManager::instance.get();
  // Shows the slot usable beforehand, so the failed tap below can be put down to the HUD being
  // off.
  ASSERT_TRUE(g.ui.IsInteractable("Quick Slot 1"));
  player->ActivatePlayerHUD(false);
  g.Step();
  EXPECT_FALSE(g.ui.IsVisible("Quick Slot 1"));
  EXPECT_FALSE(g.ui.Click("Quick Slot 1"));
  player->ActivatePlayerHUD(true);
  g.Step();
  EXPECT_TRUE(g.ui.IsInteractable("Quick Slot 1"));
}

TEST(HudDots, TheQuestDotLightsForACompletedQuestAndGoesWithTheClaim) {
  HudGame g("hud_quest_dot");
  QuestManager* quests = QuestManager::instance.get();
  ASSERT_NE(quests, nullptr);
  ASSERT_FALSE(quests->IsAnyCompletedQuestNotClaimedYet());
  // The button makes its first check only after this delay; reading the dot earlier would test its
  // authored state instead.
  g.game.Run(Btn_OpenQuestPanel::kFirstCheckSeconds);
  EXPECT_FALSE(g.ui.IsVisible("Btn Quests/Dot"));
  QuestStatus* open = nullptr;
  for (QuestStatus* s : quests->activeQuests)
    if (!s->isCompleted) open = s;
  ASSERT_NE(open, nullptr) << "a fresh save has a quest to do";
  // Claiming takes the quest's data rather than its status entry, so the pointer is fetched before
  // completion changes anything.
  const QuestDataSO* quest = open->questData.get();
  QuestClass::CompleteQuest(open);
  EXPECT_TRUE(g.ui.IsVisible("Btn Quests/Dot"));
  QuestClass::ClaimQuestReward(quest);
  // The claim may finish the next quest of the chain at once; the dot then stays.
  EXPECT_EQ(g.ui.IsVisible("Btn Quests/Dot"), quests->IsAnyCompletedQuestNotClaimedYet());
}

TEST(HudDots, AFreshQuestDotKeepsItsAuthoredLookForItsFirstSeconds) {
  HudGame g("hud_quest_dot_wait");
  // A second quest button, authored with its dot lit while nothing waits.
  GameObject* button = g.game.world.CreateGameObject("Quest Button");
  GameObject* dot = g.game.world.CreateGameObject("Dot");
  dot->transform().SetParent(&button->transform());
  auto* widget = button->AddComponent<Btn_OpenQuestPanel>();
  widget->highlightNotifObject = dot;
  g.Step();
  // The two runs stop about 0.2 seconds before and after the first check, a margin that keeps
  // frame rounding from deciding the result.
  g.game.Run(Btn_OpenQuestPanel::kFirstCheckSeconds - 0.2f);
  EXPECT_TRUE(dot->activeSelf());
  g.game.Run(0.4f);
  EXPECT_FALSE(dot->activeSelf());
  // The quest panel asks again whenever it opens.
  dot->SetActive(true);
  // The dot was relit by hand and no frame runs after this call, so the call itself must put it
  // out.
  widget->CheckHighlightFromOpenPanel();
  EXPECT_FALSE(dot->activeSelf());
}

TEST(HudDots, TheAchievementDotFollowsCompletionsAndClaims) {
  HudGame g("hud_achievement_dot");
  AchievementManager* achievements = AchievementManager::instance.get();
  ASSERT_NE(achievements, nullptr);
  // Compared with the manager rather than a fixed value, since a new game may already have a
  // completed achievement waiting; the same goes for others left after the claim below.
  EXPECT_EQ(g.ui.IsVisible("Btn Achievements/Dot"), achievements->IsAnyCompletedQuestNotClaimedYet());
  AchievementStatus* open = nullptr;
  for (AchievementStatus* s : achievements->activeAchievementStatus)
    if (!s->isCompleted) open = s;
  ASSERT_NE(open, nullptr);
  AchievementClass::Achieved(open);
  EXPECT_TRUE(g.ui.IsVisible("Btn Achievements/Dot"));
  AchievementClass::Claimed(open);
  EXPECT_EQ(g.ui.IsVisible("Btn Achievements/Dot"), achievements->IsAnyCompletedQuestNotClaimedYet());
}

TEST(HudCurrency, TheTopUpButtonOpensTheCurrencyShop) {
  HudGame g("hud_top_up");
  EXPECT_FALSE(g.ui.IsVisible("Shop"));
  ASSERT_TRUE(g.ui.Click("Btn Top Up")) << g.ui.lastError();
  g.Step();
  EXPECT_TRUE(g.ui.IsVisible("Shop"));
}

TEST(HudButtons, EveryHudButtonClicksWithTheButtonSound) {
  HudGame g("hud_click_sound");
  SfxManager* sfx = SfxManager::Instance.get();
  ASSERT_NE(sfx, nullptr);
  ASSERT_NE(sfx->generalButtonSFX, nullptr);
  // Each opens its panel over the HUD, so the covered ones go first.
  for (const char* button : {"Quick Slot 1", "Btn Save", "Btn Add Energy"}) {
    SCOPED_TRACE(button);
    // Without clearing, the clip left by the previous button would satisfy the check even if this
    // one were silent.
    sfx->audioSource.clip.clear();
    ASSERT_TRUE(g.ui.Click(button)) << g.ui.lastError();
    EXPECT_EQ(sfx->audioSource.clip, "button_click");
    g.Step();
  }
  EXPECT_TRUE(g.ui.IsVisible("Add Energy"));  // the energy bar's button opened its panel
}
