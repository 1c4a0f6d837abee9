// The unlock panels on the ranch: a pen and a farm bought from their panels,
// a refused payment tried again, and prices of 0 that are not on offer.
#include "core/data/ShopItemKinds.h"
#include "panels/UIPanelUnlockFarmSlot.h"
#include "panels/UIPanelUnlockShelterSlot.h"
#include "panels/UIUnlockKandang.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/panels/PanelGame.h"

using namespace panel_test;

namespace {

// Both helpers take what they need as arguments, so one pair covers pens, farms and skins, each
// with its own panel type.
struct Unlock : AtHome {
  template <class T>
  T* Slot(const char* id) {
    // The type is part of the lookup. A miss is a non-fatal failure and returns null. The pointer
    // is the one Find() gave, with const cast away; the tests read through it or pass it on, and
    // don't change the asset.
    const T* slot = AssetDatabase::Get().Find<T>(id);
    EXPECT_NE(slot, nullptr) << id;
    return const_cast<T*>(slot);
  }
  // Taps a price button of the panel and the confirmation's buy button.
  void Pay(GameObject* panel, const char* price) {
    // Checked first because both lookups below start from the panel. Whether the payment went
    // through is left to the caller, so a refused one can use Pay() too.
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Tap(Child(panel, price)));
    ASSERT_TRUE(Tap(Child(Child(panel, "Confirm Buy"), "Btn Buy")));
  }
};

TEST_F(Unlock, APenIsBoughtFromItsPanelAndStaysUnlockedAfterARestart) {
  auto* pen = Slot<ShopItemDataSO_ShelterSlot>("shop_pen_2");
  // The pen has to start locked, or the unlocked checks further down would prove nothing.
  ASSERT_FALSE(ShelterEntityManager::instance->GetShelterStatus(pen)->isUnlocked);
  wallet().currentGold = 1200;
  hub().OpenPanelUnlockShelter(pen);
  game->Step();
  GameObject* panel = hub().currentUIPanelUnlockShelterSlot.get();
  EXPECT_EQ(ui->Text(Child(panel, "Caption")), "Buka Kandang");  // the game starts in Indonesian
  Pay(panel, "Btn Gold");
  EXPECT_FALSE(ui->IsVisible(panel)) << "a bought slot closes its panel";
  // The pen costs 1000 of the 1200 gold.
  EXPECT_EQ(wallet().currentGold, 200);
  EXPECT_TRUE(ShelterEntityManager::instance->GetShelterStatus(pen)->isUnlocked);
  DismissPopUps();

  Start();
  Run(1.0f);
  // The slot is looked up again after the restart instead of reusing pen, and the status must now
  // come from the saved game.
  EXPECT_TRUE(
      ShelterEntityManager::instance->GetShelterStatus(Slot<ShopItemDataSO_ShelterSlot>("shop_pen_2"))->isUnlocked);
  EXPECT_EQ(wallet().currentGold, 200);
}

TEST_F(Unlock, TheNextFarmIsSoldAtThePricingTablesPriceAndARefusalCanBeRetried) {
  auto* farm = Slot<ShopItemDataSO_FarmSlot>("shop_farm_2");
  FarmEntityManager& farms = *FarmEntityManager::instance;
  ASSERT_FALSE(farms.GetFarmStatus(farm)->isUnlocked);
  const FarmCost cost = farms.GetCostToUnlockNextFarm();
  // A price above 0 is needed for the empty wallet below to be refused.
  ASSERT_GT(cost.goldCost.amount, 0);
  // If both prices were equal, the check on the panel's goldCost could not tell which of them the
  // panel had taken.
  ASSERT_NE(cost.goldCost.amount, farm->goldCost.amount) << "the slot's own price is not the one asked";
  wallet().currentGold = 0;
  hub().OpenPanelUnlockFarm(farm);
  game->Step();
  auto* panel = hub().currentPanelUnlockFarmSlot->GetComponent<UIPanelUnlockFarmSlot>();
  EXPECT_EQ(panel->goldCost.amount, cost.goldCost.amount);

  Pay(panel->gameObject(), "Btn Gold");
  EXPECT_TRUE(ui->IsVisible("Not Enough Currency"));
  EXPECT_TRUE(ui->IsVisible(panel->gameObject()));
  ASSERT_TRUE(Tap("Not Enough Currency/Box/Btn Close"));
  // Set to the exact price, so the final balance of 0 shows that the refused try took nothing and
  // the second was charged once.
  wallet().currentGold = cost.goldCost.amount;
  ASSERT_TRUE(Tap(Child(Child(panel->gameObject(), "Confirm Buy"), "Btn Buy")));
  EXPECT_FALSE(ui->IsVisible(panel->gameObject())) << "the second, paid try closes the panel";
  EXPECT_TRUE(farms.GetFarmStatus(farm)->isUnlocked);
  EXPECT_EQ(wallet().currentGold, 0);
}

TEST_F(Unlock, APriceOfZeroIsNotOfferedAsAFreeSlot) {
  // Built by hand to pair a gold price of 0 with a real diamond price, so one button must be
  // hidden while the other stays.
  ShopItemDataSO_ShelterSlot slot;
  slot.id = "test_pen";
  slot.habitat = DINO_HABITAT::AQUARIUM;
  slot.goldCost = Cost{CURRENCY_TYPE::GOLD, 0};
  slot.diamondCost = Cost{CURRENCY_TYPE::DIAMOND, 25};
  hub().OpenPanelUnlockShelter(&slot);
  game->Step();
  GameObject* panel = hub().currentUIPanelUnlockShelterSlot.get();
  // The caption follows the habitat: an aquarium here, where the pen test expects "Buka Kandang".
  EXPECT_EQ(ui->Text(Child(panel, "Caption")), "Buka Akuarium");
  EXPECT_FALSE(ui->IsVisible(Child(panel, "Btn Gold")));
  EXPECT_TRUE(ui->IsVisible(Child(panel, "Btn Diamond")));
  // A scene binding that still asks for the gold price gets no free slot.
  panel->GetComponent<UIPanelUnlockShelterSlot>()->BuyWithGold();
  EXPECT_FALSE(Child(panel, "Confirm Buy")->activeSelf());
}

TEST_F(Unlock, APenSkinTakesThePaymentAndTellsTheCaller) {
  // The panel is given a slingshot skin, and the test relies only on its price: 1500 of the 2000
  // gold, which leaves 500.
  auto* skin = Slot<ShopItemDataSO_Skin>("shop_slingshot_bone");
  wallet().currentGold = 2000;
  GameObject* go = hub().OpenUnlockKandang();
  ASSERT_NE(go, nullptr);
  auto* panel = go->GetComponent<UIUnlockKandang>();
  int told = 0;
  panel->OnPurchase.Subscribe([&] { ++told; });
  // The listener is added before the panel gets its skin and before any payment, so the count of 1
  // covers everything the panel raises.
  panel->Set(skin);
  game->Step();
  Pay(go, "Btn Gold");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(wallet().currentGold, 500);
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace
