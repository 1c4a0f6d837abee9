// The blacksmith's tool panel (level up and repair, paid and refused) and
// the skin panel, opened from the ranch's anvil and wardrobe.
#include "core/data/SkinDataSO.h"
#include "economy/CurrencyManager.h"
#include "panels/InteractableOpenPanel.h"
#include "panels/UIEquipSkin.h"
#include "panels/UIUpgradeTool.h"
#include "player/PlayerDataManager.h"
#include "tests/panels/menus/MenuGame.h"
#include "ui/GeneralCanvasManager.h"

using namespace menu_test;

namespace {

// Uses the ranch object of that name, as the interact button does.
void Use(MenuGame& g, const char* object) {
  // Stays null when no object has the name, and the last one wins if several do.
  InteractableOpenPanel* target = nullptr;
  for (InteractableOpenPanel* t : g.game.world.FindObjectsOfType<InteractableOpenPanel>())
    if (t->gameObject()->name() == object) target = t;
  // Prints the missing name, but returns only from this helper, so the calling test carries on.
  ASSERT_NE(target, nullptr) << object;
  target->Interact();
  g.Step();
}

TEST(ToolPanel, LevelUpAndRepairArePaidOrRefusedAndTheLabelsFollow) {
  SaveDir dir("dino_tool_panel");
  MenuGame g(dir.path);
  CurrencyManager* wallet = CurrencyManager::instance.get();
  PlayerDataManager* data = PlayerDataManager::instance.get();
  // Set by hand to lie below the 150 the first upgrade costs.
  wallet->currentGold = 100;
  Use(g, "Anvil");
  ASSERT_TRUE(g.ui.IsVisible("Upgrade Tool"));
  EXPECT_EQ(g.ui.Text("slingshotSectionLevel"), "Lvl: 0");
  EXPECT_EQ(g.ui.Text("slingshotSectionPower"), "Power: 5");
  EXPECT_EQ(g.ui.Text("slingshotSectionUpgrade"), "TQ 150");
  // The lasso's power is a fraction while the slingshot's is a whole number, so both label formats
  // are covered.
  EXPECT_EQ(g.ui.Text("lassoSectionPower"), "Power: 0.35");
  EXPECT_FALSE(g.ui.IsInteractable("slingshotSectionRepair")) << "full durability: nothing to repair";

  // Too poor: refused, the not-enough panel shows and nothing changes.
  ASSERT_TRUE(g.ui.Click("slingshotSectionUpgrade"));
  g.Step();
  // The click itself succeeded, so the refusal has to be read from the level and the gold.
  EXPECT_EQ(data->slingshotLevel, 0);
  EXPECT_EQ(wallet->currentGold, 100);
  EXPECT_TRUE(g.ui.IsVisible("Not Enough Currency"));
  ASSERT_TRUE(g.ui.Click("Not Enough Currency/Box/Btn Close"));

  wallet->currentGold = 1000;
  ASSERT_TRUE(g.ui.Click("slingshotSectionUpgrade"));
  g.Step();
  EXPECT_EQ(data->slingshotLevel, 1);
  // 1000 - 150 = 850. The button then shows the price of the next level, 400.
  EXPECT_EQ(wallet->currentGold, 850);
  EXPECT_EQ(g.ui.Text("slingshotSectionLevel"), "Lvl: 1");
  EXPECT_EQ(g.ui.Text("slingshotSectionUpgrade"), "TQ 400");
  // The new level raised the maximum durability: the repair button follows at once.
  EXPECT_LT(data->slingshotCurrentHealth, data->slingshotMaxHealth);
  EXPECT_TRUE(g.ui.IsInteractable("slingshotSectionRepair"));
  ASSERT_TRUE(g.ui.Click("slingshotSectionRepair"));
  g.Step();
  // The repair costs 50, which takes 850 down to 800.
  EXPECT_EQ(wallet->currentGold, 800);
  // 40 is the maximum at level 1. Current and maximum are now equal, so the bar is full and the
  // button goes off again.
  EXPECT_EQ(data->slingshotCurrentHealth, 40);
  EXPECT_FALSE(g.ui.IsInteractable("slingshotSectionRepair"));
  EXPECT_FLOAT_EQ(g.ui.Fill("slingshotSectionHealth"), 1.0f);

  // Worn lasso, no money: the repair is refused.
  data->DecreaseLassoHealth(4);
  // The lasso was worn behind the panel's back, so the panel is closed and opened again to show
  // it.
  ASSERT_TRUE(g.ui.Click("upgradeToolClose"));
  Use(g, "Anvil");  // reopened, the panel reads the worn lasso
  EXPECT_TRUE(g.ui.IsInteractable("lassoSectionRepair"));
  // Lowered only after the button was found enabled. The button depends on wear, not on money, so
  // the click still lands and the payment is what fails.
  wallet->currentGold = 10;
  ASSERT_TRUE(g.ui.Click("lassoSectionRepair"));
  g.Step();
  // The lasso had 10 and lost 4; a refused repair leaves it at 6.
  EXPECT_EQ(data->lassoCurrentHealth, 6);
  EXPECT_EQ(wallet->currentGold, 10);
}

TEST(ToolPanel, EachToolAtItsLastLevelReadsMaxWithAnUnclickableButton) {
  SaveDir dir("dino_tool_max");
  MenuGame g(dir.path);
  PlayerDataManager* data = PlayerDataManager::instance.get();
  // More calls than there are levels: the lasso stops at 4 and the surplus calls do nothing.
  // Raising the levels directly needs no gold, and doing it first lets the panel read them when it
  // opens.
  for (int i = 0; i < 10; ++i) {
    data->LevelUpLasso();
    data->LevelUpSlingshot();
  }
  ASSERT_EQ(data->lassoLevel, 4);
  Use(g, "Anvil");
  // Both sections name their widgets by the same endings, so one loop checks them with the section
  // name in front.
  for (const char* section : {"slingshotSection", "lassoSection"}) {
    std::string s = section;
    EXPECT_EQ(g.ui.Text(s + "Level"), "MAX") << s;
    EXPECT_EQ(g.ui.Text(s + "Upgrade"), "MAX") << s;
    EXPECT_FALSE(g.ui.IsInteractable(s + "Upgrade")) << s;
  }
  // The power label keeps its number at the last level, 0.75 against 0.35 at level 0, while the
  // level and price labels turn to MAX.
  EXPECT_EQ(g.ui.Text("lassoSectionPower"), "Power: 0.75");
}

TEST(SkinPanel, EquippingAnOwnedSkinMovesTheMarkAndANotOwnedOneChangesNothing) {
  SaveDir dir("dino_skin_panel");
  MenuGame g(dir.path);
  PlayerDataManager* data = PlayerDataManager::instance.get();
  Use(g, "Wardrobe");
  ASSERT_TRUE(g.ui.IsVisible("Equip Skin"));
  auto* lasso = g.ui.Find("lassoSkins")->GetComponent<UIEquipSkin>();
  ASSERT_EQ(lasso->btns.size(), 2u);
  // Reads the list on every call, so it still gives the current button after the panel has been
  // closed and reopened.
  auto button = [&](int i) { return lasso->btns[static_cast<size_t>(i)].get(); };
  // The starting state: the first skin is equipped and the second is locked.
  EXPECT_TRUE(button(0)->equipedGameobject->activeSelf());
  EXPECT_TRUE(button(1)->lockedGameobject->activeSelf());

  ASSERT_TRUE(g.ui.Click(button(1)->gameObject()));  // the gold lasso, not owned
  // A click on a locked skin lands but equips nothing, so the player data is asked and not the
  // click's result.
  EXPECT_EQ(data->GetEquipLassoSkin()->skinID, "lasso_rope");

  // Changes the owned record itself. The open panel is not told, so it is reopened before the next
  // click.
  data->GetSkinOwned(AssetDatabase::Get().Find<SkinDataSO>("lasso_gold"))->isOwned = true;
  ASSERT_TRUE(g.ui.Click("equipSkinClose"));
  Use(g, "Wardrobe");
  ASSERT_TRUE(g.ui.Click(button(1)->gameObject()));
  EXPECT_EQ(data->GetEquipLassoSkin()->skinID, "lasso_gold");
  // Both buttons are checked, because the old mark has to go as well as the new one appear.
  EXPECT_FALSE(button(0)->equipedGameobject->activeSelf());
  EXPECT_TRUE(button(1)->equipedGameobject->activeSelf());

  // The slingshot tab lists only slingshot skins.
  ASSERT_TRUE(g.ui.Click("tabSlingshot"));
  g.Step();
  auto* sling = g.ui.Find("slingshotSkins")->GetComponent<UIEquipSkin>();
  EXPECT_TRUE(g.ui.IsVisible("slingshotSkins"));
  EXPECT_FALSE(g.ui.IsVisible("lassoSkins"));
  EXPECT_EQ(sling->btns.size(), 2u);
}

}  // namespace
