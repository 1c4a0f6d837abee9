// Coins flying from a UI element to the wallet icons: the launch order, the
// landing point and the clean-up after 3 s of real time.
#include <gtest/gtest.h>

#include "tests/ui/GameUiKit.h"
#include "engine/ui/Image.h"
#include "ui/hud/UIPlayerCurrency.h"
#include "ui/UICurrencyBurstVFX.h"
#include "ui/UIVFXManager.h"

using namespace game_ui_test;

namespace {

struct Burst : GameUi {
  UIVFXManager* vfx = nullptr;
  GameObject* source = nullptr;
  void SetUp() override {
    GameUi::SetUp();
    GameObject* shell = Instantiate(TemplateRef{"ui/panel_hub"});
    ASSERT_NE(shell, nullptr);
    vfx = UIVFXManager::instance.get();
    ASSERT_NE(vfx, nullptr);
    // The HUD's currency strip on a canvas of its own, icons at the top right.
    GameObject* hud = world.CreateGameObject("Hud");
    hud->AddComponent<RectTransform>();
    Canvas* hudCanvas = hud->AddComponent<Canvas>();
    auto icon = [&](const char* name, Vec2 screen) {
      GameObject* go = world.CreateGameObject(name, hud);
      go->AddComponent<RectTransform>()->SetScreenPosition(screen);
      return go->AddComponent<Image>();
    };
    UIPlayerCurrency* strip = hud->AddComponent<UIPlayerCurrency>();
    strip->canvas = hudCanvas;
    strip->imageIconGold = icon("Gold", {1200, 40});
    strip->imageIconDiamond = icon("Diamond", {1100, 40});
    source = Make("ui/button_cost");
    world.Step(kDt);
  }
  std::vector<GameObject*> Coins() {
    std::vector<GameObject*> out;
    for (auto& o : world.objects())
      if (o->IsAlive() && o->name() == "Coin") out.push_back(o.get());
    return out;
  }
  float ScaleOf(GameObject* coin) { return coin->GetComponent<RectTransform>()->scale().x; }
};

TEST_F(Burst, GoldCoinsLaunchOneByOneLandOnTheIconAndAreGoneAfterThreeSeconds) {
  vfx->ShowVFXBurst(Cost{CURRENCY_TYPE::GOLD, 50}, source);
  std::vector<GameObject*> coins = Coins();
  ASSERT_EQ(coins.size(), 10u);
  RectTransform* canvasRect = vfx->canvas->GetComponent<RectTransform>();
  for (GameObject* c : coins) EXPECT_EQ(c->GetComponent<RectTransform>()->parentRect(), canvasRect);

  Run(0.06f);
  EXPECT_GT(ScaleOf(coins.front()), 0.0f);
  EXPECT_EQ(ScaleOf(coins.back()), 0.0f);
  Run(0.8f);  // 0.86 s: the last coin waits for 0.9 s
  EXPECT_EQ(ScaleOf(coins.back()), 0.0f);
  Run(0.08f);
  EXPECT_GT(ScaleOf(coins.back()), 0.0f);

  Run(0.5f);  // 1.44 s: the first coin has flown (0.5 s wait + 0.8 s)
  Vec2 landed = coins.front()->GetComponent<RectTransform>()->screenPosition();
  EXPECT_NEAR(landed.x, 1200, 1.0f);
  EXPECT_NEAR(landed.y, 40, 1.0f);

  Run(1.5f);  // 2.94 s
  EXPECT_EQ(Coins().size(), 10u);
  Run(0.1f);
  EXPECT_TRUE(Coins().empty());
  EXPECT_TRUE(world.FindObjectsOfType<UICurrencyBurstVFX>().empty());
}

TEST_F(Burst, DiamondsFlyToTheDiamondIconAndPlayerPointsShowNothing) {
  vfx->ShowVFXBurst(Cost{CURRENCY_TYPE::PLAYER_POIN, 5}, source);
  EXPECT_TRUE(Coins().empty());

  vfx->ShowVFXBurst(Cost{CURRENCY_TYPE::DIAMOND, 5}, source);
  ASSERT_EQ(Coins().size(), 10u);
  Run(1.4f);
  Vec2 landed = Coins().front()->GetComponent<RectTransform>()->screenPosition();
  EXPECT_NEAR(landed.x, 1100, 1.0f);
  EXPECT_NEAR(landed.y, 40, 1.0f);
}

}  // namespace
