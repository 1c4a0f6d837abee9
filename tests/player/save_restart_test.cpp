// Every value of the wallets, player data, vitals and bag survives a
// restart: the changes save themselves through the save manager, and a new
// world (and once a new process) reads them back from the same file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/save/SaveKeys.h"
#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

// A play session that changes every saved value through the game's own
// operations, then leaves (the throttle windows have passed, nothing else
// is written on the way out).
void PlayAndLeave(const Assets& a, const std::filesystem::path& file) {
  Game game(a, file);
  game.wallet->AddBattlePassPoin(12);  // written with the next currency save
  game.wallet->AddCurrency(CURRENCY_TYPE::GOLD, 500);
  game.wallet->AddCurrency(CURRENCY_TYPE::DIAMOND, 7);
  game.wallet->AddCurrency(CURRENCY_TYPE::PLAYER_POIN, 3);

  PlayerDataManager* d = game.data;
  d->SetPlayerName("Rani");
  d->LevelUpSlingshot();
  d->RepairSlingshotHealth();
  d->RepairLassoHealth();
  d->DecreaseLassoHealth(1);
  d->UnlockSkin(&a.lassoGold);
  d->EquipSkin(&a.lassoGold);
  d->UnlockSkin(&a.penWood);
  d->UnlockSkin(&a.penWood);
  d->UseSkin(&a.penWood);
  d->EquipSkin(&a.penWood);  // a save after the pen skin went on a slot

  game.energy->DecreaseEnergy(4);
  game.hunger->DecreaseHunger(3.5f);
  game.progress->AddExp(350);

  game.bag->AddItem(&a.apple, 3);
  game.bag->AddItem(&a.stone, 2);
  bool isMax = false;
  game.bag->SwitchIndexSlot(game.bag->GetItemStatus(&a.stone, false, isMax), 7);
  game.Run(3.5f);
}

void ExpectRestored(const Assets& a, const std::filesystem::path& file) {
  Game game(a, file);
  EXPECT_EQ(game.wallet->currentGold, 500);
  EXPECT_EQ(game.wallet->currentDiamond, 7);
  EXPECT_EQ(game.wallet->currentPlayerPoin, 3 + 1);  // plus the level-up's point
  EXPECT_EQ(game.wallet->currentBattlePassPoin, 12);

  PlayerDataManager* d = game.data;
  EXPECT_EQ(d->playerName, "Rani");
  EXPECT_EQ(d->slingshotLevel, 1);
  EXPECT_EQ(d->slingshotMaxHealth, 120);
  EXPECT_EQ(d->slingshotCurrentHealth, 10);
  EXPECT_EQ(d->lassoCurrentHealth, 9);
  EXPECT_EQ(d->lassoMaxHealth, 20);
  const SkinOwned* gold = d->GetSkinOwned(&a.lassoGold);
  ASSERT_NE(gold, nullptr);
  EXPECT_TRUE(gold->isOwned && gold->isEquiped);
  const SkinOwned* pen = d->GetSkinOwned(&a.penWood);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->amount, 2);
  EXPECT_EQ(pen->usedAmount, 1);
  EXPECT_EQ(d->GetEquipLassoSkin(), gold);

  EXPECT_EQ(game.energy->currentEnergy, 6);
  EXPECT_FLOAT_EQ(game.hunger->currentHunger, 6.5f);
  EXPECT_EQ(game.progress->playerLevel, 2);
  EXPECT_EQ(game.progress->playerCurrentExp, 250);
  EXPECT_EQ(game.progress->playerMaxExp, 283);

  EXPECT_EQ(game.bag->GetItemAmount(&a.apple), 3);
  EXPECT_EQ(game.bag->GetItemAmount(&a.stone), 2);
  ASSERT_NE(game.bag->GetMatchSlotIndex(7), nullptr);
  EXPECT_EQ(game.bag->GetMatchSlotIndex(7)->itemData.get(), &a.stone);
}

TEST(SaveRestart, EveryValueSurvivesANewWorld) {
  Assets assets;
  auto file = FreshSaveFile();
  PlayAndLeave(assets, file);
  ExpectRestored(assets, file);
}

TEST(SaveRestart, EveryValueSurvivesANewProcess) {
  Assets assets;
  auto file = FreshSaveFile();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PlayAndLeave(assets, file);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ExpectRestored(assets, file);
}

TEST(SaveRestart, AutoSaveOffKeepsTheOldValuesButHungerIsAlwaysWritten) {
  Assets assets;
  auto file = FreshSaveFile();
  {
    Game game(assets, file);
    game.save->enableAutoSave = false;
    game.wallet->AddCurrency(CURRENCY_TYPE::GOLD, 40);
    game.hunger->DecreaseHunger(1);
    game.Step();
  }
  Game game(assets, file);
  EXPECT_EQ(game.wallet->currentGold, 0);
  EXPECT_FLOAT_EQ(game.hunger->currentHunger, 9);
}

}  // namespace
