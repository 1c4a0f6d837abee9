// Tool levels, durability and skins.
#include <gtest/gtest.h>

#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

// Tests the tool levels, the durability repairs and the skin records kept by the player data
// manager. Each test gets its own game on an empty save file, calls the manager directly, and
// checks its fields, its events and the log. The members are built in the order they are declared:
// the game needs the assets and the file, and the shortcut d needs the game, so the order must
// stay.
struct Data : ::testing::Test {
  Assets assets;
  std::filesystem::path file = FreshSaveFile();
  Game game{assets, file};
  PlayerDataManager* d = game.data;
};

TEST_F(Data, EverySkinOfTheDatabaseHasItsRecordFromTheStart) {
  ASSERT_EQ(d->playerSkins.size(), assets.skins().size());
  // Owning a record and owning the skin are separate: the record is there from the start, but it
  // stays locked until UnlockSkin.
  for (const SkinDataSO* s : assets.skins()) {
    ASSERT_NE(d->GetSkinOwned(s), nullptr) << s->id;
    EXPECT_FALSE(d->IsSkinUnlocked(s));
  }
}

TEST_F(Data, RepairsAddTenUpToTheCap) {
  struct Case {
    int current, max, after;
  };
  // 95 + 10 would be 105 and is cut to 100, 50 becomes 60, and 100 stays as it is.
  for (const Case& c : {Case{95, 100, 100}, Case{50, 100, 60}, Case{100, 100, 100}}) {
    int repaired = 0;
    auto sub = d->OnLassoRepaired.Subscribe([&] { ++repaired; });
    d->lassoCurrentHealth = c.current;
    d->lassoMaxHealth = c.max;
    d->RepairLassoHealth();
    EXPECT_EQ(d->lassoCurrentHealth, c.after) << c.current;
    EXPECT_EQ(repaired, 1) << "a repair at full durability still counts";
    // The listener refers to this pass's counter, so it has to go before the counter does.
    d->OnLassoRepaired.Unsubscribe(sub);
  }
  // Drops what the lasso repairs logged. The comparison below is with the whole log, so the
  // slingshot repair must complete this quest and log nothing else.
  game.log.calls.clear();
  d->slingshotCurrentHealth = 10;
  d->RepairSlingshotHealth();
  EXPECT_EQ(d->slingshotCurrentHealth, 20);
  EXPECT_EQ(game.log.calls, std::vector<std::string>{"complete quest misi16"});
}

TEST_F(Data, LevelUpsRaiseOnlyTheCapAndStopAtTheTopLevel) {
  // Start applied the level-0 caps.
  EXPECT_EQ(d->lassoMaxHealth, 20);
  EXPECT_EQ(d->slingshotMaxHealth, 100);
  // Health sits exactly at the old cap of 20, so a level-up that also refilled it would show as
  // 30.
  d->lassoCurrentHealth = 20;
  d->LevelUpLasso();
  EXPECT_EQ(d->lassoLevel, 1);
  EXPECT_EQ(d->lassoCurrentHealth, 20);
  EXPECT_EQ(d->lassoMaxHealth, 30);
  EXPECT_TRUE(d->IsLassoLevelMax());
  EXPECT_EQ(d->GetLassoUpgradeCost().amount, 0);
  EXPECT_FLOAT_EQ(d->GetLassoCaptureBasePercentageLevel(), 0.4f);

  int upgrades = 0;
  // Subscribed after the successful level-up, so the count stays zero only if the refused one
  // raises no event.
  d->OnLassoLevelUpgraded.Subscribe([&](int) { ++upgrades; });
  d->LevelUpLasso();
  EXPECT_EQ(d->lassoLevel, 1);
  EXPECT_EQ(upgrades, 0);

  // Three calls for two remaining levels: the cap ends at 150, and the third call neither raises
  // the level nor logs a change.
  d->LevelUpSlingshot();
  d->LevelUpSlingshot();
  d->LevelUpSlingshot();
  EXPECT_EQ(d->slingshotLevel, 2);
  EXPECT_EQ(d->slingshotMaxHealth, 150);
  EXPECT_EQ(d->GetSlingshotBaseDamageLevel(), 11);
  EXPECT_EQ(game.log.Count("slingshot level"), 2);

  // A level the table has no stats for (a short table or a bad save) keeps
  // the cap and reads zero stats instead of reading past the table.
  d->slingshotLevel = 7;
  d->OnSlingshotLevelUpgradedStat(7);
  EXPECT_EQ(d->slingshotMaxHealth, 150);
  EXPECT_EQ(d->GetSlingshotBaseDamageLevel(), 0);
}

TEST_F(Data, GrantsCountCopiesOnlyForPenAndFarmSkins) {
  for (int i = 0; i < 3; ++i) {
    d->UnlockSkin(&assets.lassoGold);
    d->UnlockSkin(&assets.penWood);
  }
  EXPECT_EQ(d->GetSkinOwned(&assets.lassoGold)->amount, 1);
  EXPECT_EQ(d->GetSkinOwned(&assets.penWood)->amount, 3);
  EXPECT_TRUE(d->IsSkinMaxOwned(&assets.lassoGold));
  EXPECT_FALSE(d->IsSkinMaxOwned(&assets.penWood));

  // Two of the three copies are in use, so one is left and the pen is still offered. The third use
  // takes it off the list.
  d->UseSkin(&assets.penWood);
  d->UseSkin(&assets.penWood);
  EXPECT_EQ(d->GetAllUseableSkinShelter().size(), 1u);
  d->UseSkin(&assets.penWood);
  EXPECT_TRUE(d->GetAllUseableSkinShelter().empty());
  // Five returns against three uses: the used count stops at zero instead of going negative.
  for (int i = 0; i < 5; ++i) d->UnUseSkin(&assets.penWood);
  EXPECT_EQ(d->GetSkinOwned(&assets.penWood)->usedAmount, 0);
}

TEST_F(Data, ASkinOutsideTheDatabaseIsReportedNotClaimed) {
  SkinDataSO_Lasso stray;
  stray.id = "stray";
  int owned = 0;
  // The failed unlock must be quiet apart from its error: no owned event is raised and no save is
  // logged.
  d->OnAnySkinOwned.Subscribe([&] { ++owned; });
  LogCapture capture;
  d->UnlockSkin(&stray);
  EXPECT_EQ(owned, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "UNLOCK SKIN FAILED: stray"));
  EXPECT_FALSE(capture.Contains("SAVE Player Data"));
}

TEST_F(Data, EquippingIsExclusiveWithinAKind) {
  // Equipping is refused for a skin that is not owned, so all of them are unlocked first.
  for (const SkinDataSO* s : assets.skins()) d->UnlockSkin(s);
  const std::vector<const SkinDataSO*> equipped = {&assets.lassoRope, &assets.slingWood, &assets.kandangRed,
                                                   &assets.penWood};
  for (const SkinDataSO* s : equipped) d->EquipSkin(s);
  // The second lasso skin takes over from the first, while the slingshot and kandang skins keep
  // their own flags.
  d->EquipSkin(&assets.lassoGold);
  EXPECT_FALSE(d->GetSkinOwned(&assets.lassoRope)->isEquiped);
  EXPECT_EQ(d->GetEquipLassoSkin(), d->GetSkinOwned(&assets.lassoGold));
  EXPECT_TRUE(d->GetSkinOwned(&assets.slingWood)->isEquiped);
  EXPECT_TRUE(d->GetSkinOwned(&assets.kandangRed)->isEquiped);
  d->EquipSkin(&assets.farmCorn);
  EXPECT_TRUE(d->GetSkinOwned(&assets.penWood)->isEquiped);  // pen and farm skins clear nothing

  LogCapture capture;
  // Takes ownership away by hand to reach the refusal, as the unlocking above gave it to every
  // skin.
  d->GetSkinOwned(&assets.lassoRope)->isOwned = false;
  d->EquipSkin(&assets.lassoRope);
  EXPECT_FALSE(d->GetSkinOwned(&assets.lassoRope)->isEquiped);
  EXPECT_TRUE(capture.Contains(" NOW OWNED YET!"));
}

}  // namespace
