// Leaving the game, on its own content: quitting and going to the
// background write every area whose values changed since its last write,
// also gold a pen made tick by tick and changes the auto-save switch kept
// back, so a fresh run finds them.
#include <gtest/gtest.h>

#include "core/AppLifecycle.h"
#include "engine/store/SaveStore.h"
#include "ranch/PlayerDinoManager.h"
#include "tests/save/SaveHome.h"

using namespace eng;
using namespace save_test;

namespace {

void Leave(bool quit) {
  if (quit)
    AppLifecycle::OnApplicationQuit.Invoke();
  else
    AppLifecycle::OnApplicationPause.Invoke(true);
}

float StoredPenGold(const std::filesystem::path& dir, const std::string& pen) {
  SaveStore other(dir / "save.db");  // as the disk holds it
  for (const ShelterStatus& s : other.Load<std::vector<ShelterStatus>>(SaveKeys::kShelters, {}))
    if (s.shelterIndexId == pen) return s.amountProduced;
  return -1;
}

TEST(Leaving, PenGoldMadeSinceThePensLastSaveIsWritten) {
  for (bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "quit" : "background");
    const auto dir = FreshSaveDir("pen_gold_leaving");
    float made = 0;
    {
      Home h(dir);
      OwnedDinoPtr dino;
      PlayerDinoManager::instance->AddDino(AssetOf<DinoDataSO>("raptor"), dino);
      bool penned = false;
      ShelterEntityManager::instance->AddDinoToShelter(AssetOf<ShopItemDataSO_ShelterSlot>("shop_pen_1"), dino, false,
                                                       penned);
      ASSERT_TRUE(penned);
      h.game.Run(20.0f);  // the pen's last save was when the dino came in
      made = h.Pen().amountProduced;
      ASSERT_GT(made, 0.5f);
      ASSERT_LT(StoredPenGold(dir, h.Pen().shelterIndexId), made) << "the ticks wrote it already";
      Leave(quit);
      EXPECT_EQ(StoredPenGold(dir, h.Pen().shelterIndexId), made);
    }
    Home again(dir);
    EXPECT_GE(again.Pen().amountProduced, made);
    std::filesystem::remove_all(dir);
  }
}

TEST(Leaving, ChangesKeptBackByTheAutoSaveSwitchAreWritten) {
  for (bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "quit" : "background");
    const auto dir = FreshSaveDir("switch_off_leaving");
    int gold = 0;
    {
      Home h(dir);
      h.save().enableAutoSave = false;
      gold = h.wallet().currentGold + 8;
      h.wallet().AddCurrency(CURRENCY_TYPE::GOLD, 8);
      InventoryManager::Instance->AddItem(AssetOf<ItemData>("berries"), 3);
      h.game.Step();
      Leave(quit);
    }
    Home again(dir);
    EXPECT_EQ(again.wallet().currentGold, gold);
    EXPECT_EQ(again.Berries(), 3);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
