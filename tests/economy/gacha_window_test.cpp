// The gacha and a rewarded ad played by mouse in a window over the ranch
// (Xvfb in CI): the scene's shop button opens the shop, whose dino-egg
// gacha plays the egg cut-scene; the HUD's top-up opens the currency shop,
// whose free-gold card plays an ad behind the full-screen overlay. Each is saved as a PNG in the folder DINO_GACHA_SHOTS names
// (else the working folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "economy/AdManager.h"
#include "economy/CurrencyManager.h"
#include "economy/GachaSystem.h"
#include "engine/ads/AdPresenter.h"
#include "engine/adsview/AdOverlay.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "panels/UIPanelShop.h"
#include "panels/UIShopItem.h"
#include "ui/UIButtonCost.h"
#include "tests/scenario/OneRoad.h"
#include "tests/support/Display.h"

using namespace eng;
using namespace one_road;

namespace {

// The frame just drawn, saved; the pixel at (x, y) of the shot.
void Shoot(Game& game, Window& window, const std::string& file, int x, int y, std::uint8_t px[4]) {
  game.world.Step(kDt);
  std::string error;
  Bitmap shot;
  ASSERT_TRUE(SaveShot(window, file, shot, error)) << error;
  shot.At(x * shot.width / 1280, y * shot.height / 720, px);
}

UIShopItem* CardOf(UIPanelShop* shop, const std::string& entry) {
  for (auto& c : shop->cards)
    if (c && c->shopItemSO && c->shopItemSO->id == entry) return c.get();
  return nullptr;
}

// Slides the shop's list until the widget is in view, as a finger would.
void ScrollIntoView(Game& game, UIPanelShop* shop, GameObject* widget) {
  ScrollRect& scroll = *shop->scrollRect;
  auto* view = scroll.GetComponent<RectTransform>();
  auto* target = widget->GetComponent<RectTransform>();
  for (int i = 0; i < 3; ++i) game.world.Service<UiSystem>().RebuildLayout();
  const UiRect v = view->screenRect(), w = target->screenRect();
  float dx = 0;
  if (w.x < v.x) dx = v.x - w.x + 4;
  if (w.x + w.width > v.x + v.width) dx = (v.x + v.width) - (w.x + w.width) - 4;
  const float scale = w.width / std::max(1.0f, target->rect().width);
  scroll.SetContentPosition(scroll.content->anchoredPosition + Vec2{dx / scale, 0});
  game.Run(0.1f);
}

GameObject* Child(GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (Transform* t : root->transform().children()) {
    if (t->gameObject()->name() == name) return t->gameObject();
    if (GameObject* deeper = Child(t->gameObject(), name)) return deeper;
  }
  return nullptr;
}

UIPanelShop* OpenShopShowing(Game& game, const char* entry) {
  for (UIPanelShop* shop : game.world.FindObjectsOfType<UIPanelShop>())
    if (CardOf(shop, entry)) return shop;
  return nullptr;
}

TEST(GachaWindow, TheGachaCutSceneAndARewardedAdFromTheHudsShop) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const auto dir = FreshDir("dino_gacha_window");
  Random::InitState(3);
  Game game(dir);
  Window window;
  std::string error;
  ASSERT_TRUE(OpenTestWindow(window, game.world, error, {.uiSprites = true})) << error;
  AdPresenter& presenter = AdPresenter::Of(game.world);
  presenter.SetMode(AdPresenter::Mode::Interactive);
  presenter.interactiveSeconds = 5;
  AdOverlay::Of(game.world);
  PresentEachFrame(game, window);
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  game.Run(2.5f);
  CurrencyManager* wallet = CurrencyManager::instance.get();
  ASSERT_NE(wallet, nullptr);
  wallet->AddCurrency(CURRENCY_TYPE::DIAMOND, 100);
  const int diamonds = wallet->currentDiamond;
  UiDriver ui(game.world);

  ASSERT_TRUE(ui.Click("Shop Button/Btn Shop")) << ui.lastError();
  game.Run(0.5f);
  UIPanelShop* shop = OpenShopShowing(game, "shop_gacha_dino");
  ASSERT_NE(shop, nullptr);
  GameObject* price = CardOf(shop, "shop_gacha_dino")->btnCostDiamond->gameObject();
  ScrollIntoView(game, shop, price);
  ASSERT_TRUE(ui.Click(price)) << ui.lastError();
  game.Run(0.2f);
  ASSERT_TRUE(ui.Click(Child(Child(shop->gameObject(), "Confirm Buy"), "Btn Buy"))) << ui.lastError();
  game.Run(1.0f);
  EXPECT_EQ(wallet->currentDiamond, diamonds - 40);
  GachaSystem* gacha = game.world.FindObjectOfType<GachaSystem>();
  ASSERT_NE(gacha, nullptr);
  EXPECT_TRUE(gacha->IsCutScenePlaying());
  std::uint8_t px[4];
  Shoot(game, window, ShotPath("DINO_GACHA_SHOTS", "gacha.png"), 640, 360, px);
  EXPECT_GT(px[0], 200);  // the egg in the middle of the screen
  EXPECT_GT(px[1], 200);

  game.Run(7.0f);  // the canvas is back with the drawn entry's pop-up
  EXPECT_FALSE(gacha->IsCutScenePlaying());
  ASSERT_TRUE(ui.Click("Pop Up Reward/Box/Btn OK"));
  game.Run(0.2f);

  ASSERT_TRUE(ui.Click("Player HUD/Currency/Btn Top Up")) << ui.lastError();
  game.Run(0.5f);
  UIPanelShop* currencies = OpenShopShowing(game, "shop_gold_free");
  ASSERT_NE(currencies, nullptr);
  GameObject* ad = CardOf(currencies, "shop_gold_free")->btnRewardedAd.get();
  ScrollIntoView(game, currencies, ad);
  const int gold = wallet->currentGold;
  ASSERT_TRUE(ui.Click(ad)) << ui.lastError();
  game.Run(1.0f);
  ASSERT_TRUE(presenter.showing());
  Shoot(game, window, ShotPath("DINO_GACHA_SHOTS", "ad_overlay.png"), 100, 300, px);
  EXPECT_LT(px[0] + px[1] + px[2], 200);  // the dark overlay covers the ranch
  game.Run(5.0f);  // the countdown pays out; the player closes the ad
  presenter.Close();
  game.Run(0.5f);
  EXPECT_FALSE(presenter.showing());
  EXPECT_EQ(wallet->currentGold, gold + 100);
  std::filesystem::remove_all(dir);
}

}  // namespace
