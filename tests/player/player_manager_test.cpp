// The player manager: tool switching, the attack target, the shovel action,
// death and respawn, ads, riding, the HUD and the aggressiveness toggle.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "core/data/ShopDataSO.h"
#include "core/save/SaveKeys.h"
#include "player/DinoRideLink.h"
#include "player/UIToggleDinoAggressive.h"
#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

// Drives the player manager through its public calls and watches the tools, wallet, health,
// controller and HUD events respond. Each test has a fresh game, and the timing tests count world
// steps of 0.0625 s, sixteen to the second, so their limits fall on exact steps. Several actions
// block a repeat of themselves while they run, which is why calls are often made twice before the
// world moves on. The last test replaces the kit's player with the one from the template, to check
// the template's own wiring.
struct Player : ::testing::Test {
  Assets assets;
  std::filesystem::path file = FreshSaveFile();
  Game game{assets, file};
  PlayerManager* pm = game.pm;
};

TEST_F(Player, ToolSelectionSwitchesObjectsAndTheHand) {
  World& w = game.world;
  GameObject* sling = w.CreateGameObject("slingshot");
  GameObject* lasso = w.CreateGameObject("lasso");
  GameObject* knife = w.CreateGameObject("knife");
  GameObject* shovel = w.CreateGameObject("shovel");
  game.tool->slingShotManager = sling;
  game.tool->lassoManager = lasso;
  game.tool->Knife = knife;
  game.tool->Shovel = shovel;
  struct Case {
    int index;
    const char* on;  // s l k v, or "" for none
    bool keepsHeldItem;
    int activeAfter;
  };
  // Index 9 belongs to no tool and must end like 0: everything off, the item kept and the active
  // tool at 0.
  const Case cases[] = {{0, "", true, 0},   {1, "s", false, 1}, {2, "l", false, 2},
                        {3, "k", false, 3}, {4, "v", false, 4}, {9, "", true, 0}};
  for (const Case& c : cases) {
    // The case of 9 skips this reset and comes straight from the shovel. That way the unknown
    // index itself has to put the tool away, as a reset would already have left it at 0.
    if (c.index != 9) pm->SelectTool(0);
    // Gives the hand something to hold, so that the switch has a held item to keep or drop.
    game.bag->AddItem(&assets.apple, 1);
    pm->SelectTool(c.index);
    std::string on = c.on;
    EXPECT_EQ(sling->activeSelf(), on == "s") << c.index;
    EXPECT_EQ(lasso->activeSelf(), on == "l") << c.index;
    EXPECT_EQ(knife->activeSelf(), on == "k") << c.index;
    EXPECT_EQ(shovel->activeSelf(), on == "v") << c.index;
    EXPECT_EQ(game.bag->CheckItemHold() == &assets.apple, c.keepsHeldItem) << c.index;
    EXPECT_FALSE(game.hand->isHold) << "the held model always goes, " << c.index;
    EXPECT_EQ(game.tool->activeTool, c.activeAfter) << c.index;
  }
}

TEST_F(Player, TheTargetIsDroppedAtTheTimerMarkAndOutOfRange) {
  World& w = game.world;
  auto* status = pm->attackStatus.get();
  status->radiusTargetOutOfRange = 10;
  GameObject* dino = w.CreateGameObject("dino");
  dino->transform().SetPosition({4, 0, 3});
  auto* target = dino->AddComponent<HealthClass>();
  std::vector<HealthClass*> changes;
  pm->OnTargetChanged.Subscribe([&](HealthClass* t) { changes.push_back(t); });

  // One step leaves 0.1 - 0.0625 = 0.0375 s and the target stays. The second step passes the mark
  // and drops it, so neither HitTarget call may restart the running timer.
  status->cooldownTimer = 0.1f;  // the timer is at 4.9 s of its 5
  pm->HitTarget(target);
  pm->HitTarget(target);  // the same target again: no event
  EXPECT_EQ(changes, std::vector<HealthClass*>{target});
  game.Step(1);  // 0.0625 s
  EXPECT_EQ(status->GetTarget(), target);
  game.Step(1);
  EXPECT_EQ(status->GetTarget(), nullptr);
  EXPECT_EQ(changes.back(), nullptr);

  pm->HitTarget(target);
  // The second way to lose a target: the dino is moved beyond the radius of 10, and a single step
  // is enough to drop it.
  dino->transform().SetPosition({20, 0, 3});
  game.Step(1);
  EXPECT_EQ(status->GetTarget(), nullptr);
}

TEST_F(Player, ShovellingGrantsHidesTheHudAndRefusesOverlaps) {
  GameObject* heap = game.world.CreateGameObject("heap");
  // The handle turns false once the heap is destroyed, so the test can ask about it without
  // touching a dead pointer.
  Handle<GameObject> heapHandle = heap;
  RewardData reward;
  reward.rewardType = REWARD_TYPE::CURRENCY;
  reward.currencyReward = {CURRENCY_TYPE::GOLD, 25};
  std::vector<bool> hud;
  pm->OnActivatePlayerHUD.Subscribe([&](bool on) { hud.push_back(on); });

  pm->PlayerShoverlDinoPoop(heap, reward);
  // If the overlap were accepted, the HUD would report a second false and the reward would be paid
  // twice, 50 gold instead of 25.
  pm->PlayerShoverlDinoPoop(heap, reward);  // ignored
  EXPECT_EQ(hud, std::vector<bool>{false});
  EXPECT_FALSE(game.fpc->playerCanMove);
  // 1.125 s is 18 steps, still short of the payout. The next two steps reach 1.25 s, where the
  // gold, the heap's removal and the HUD's return are all expected.
  game.Run(1.125f);
  EXPECT_EQ(game.wallet->currentGold, 0);
  game.Run(0.125f);  // 1.25 s
  EXPECT_EQ(game.wallet->currentGold, 25);
  EXPECT_EQ(game.log.Count("vfx 25"), 1);
  EXPECT_FALSE(heapHandle);
  EXPECT_EQ(hud, (std::vector<bool>{false, true}));
  // The HUD is back, but the action is still resting, so this heap is refused without a HUD event.
  // After another second a new heap is accepted and hides the HUD again.
  pm->PlayerShoverlDinoPoop(game.world.CreateGameObject("heap2"), reward);
  EXPECT_EQ(hud.size(), 2u);  // still resting
  game.Run(1.0f);
  pm->PlayerShoverlDinoPoop(game.world.CreateGameObject("heap3"), reward);
  EXPECT_EQ(hud.size(), 3u);
}

TEST_F(Player, ADeathCostsOncePerDeathAndIsSaved) {
  game.wallet->currentGold = 999;
  game.player->transform().SetPosition({40, 0, 40});
  DamageClass hit;
  // More than the full 100 health, so one hit kills. The costs fit five percent rounded to the
  // nearest whole: 999 loses 50 (49.95) and leaves 949, and 949 loses 47 (47.45) and leaves 902.
  hit.amount = 150;
  game.health->TakeDamage(hit);
  EXPECT_EQ(game.wallet->currentGold, 949);
  // Hunger and hits during the respawn are the same death.
  game.health->DecreaseHealth(10);
  // Even a direct call must not charge again while the respawn is pending.
  pm->PlayerDie();
  EXPECT_EQ(game.wallet->currentGold, 949);
  EXPECT_EQ(game.store().Load<int>(SaveKeys::kGold), 949);
  EXPECT_EQ(game.player->transform().position(), Vec3(2, 0, 3));

  LogCapture capture;
  // Nine steps are 0.5625 s and the tenth makes 0.625 s, when the respawn finishes, health is full
  // and the next death can cost again.
  game.Step(9);
  EXPECT_FALSE(capture.Contains("PLAYER DEAD"));
  game.Step(1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "PLAYER DEAD"));
  EXPECT_EQ(game.health->currentHealth, 100);

  game.health->TakeDamage(hit);  // a new death costs again
  EXPECT_EQ(game.wallet->currentGold, 902);
}

TEST_F(Player, LookComesBackHalfASecondAfterTheAdsFrame) {
  pm->AdsLauncher_OnAdmobStart();
  EXPECT_FALSE(game.fpc->lookEnabled);
  pm->AdsLauncher_OnAdmobClosed();
  game.Step(1);                    // end of this frame: the half second starts
  pm->AdsLauncher_OnAdmobStart();  // a second ad meanwhile: the first return is off
  // Nine steps outlast the half second that the first closing started, so look would be on by now
  // if the second ad had not cancelled it.
  game.Step(9);
  EXPECT_FALSE(game.fpc->lookEnabled);
  pm->AdsLauncher_OnAdmobClosed();
  // The first of these steps only ends the closing frame. The other seven make 0.4375 s, just
  // short of the half second, and the two steps after them go past it.
  game.Step(8);
  EXPECT_FALSE(game.fpc->lookEnabled);
  game.Step(2);
  EXPECT_TRUE(game.fpc->lookEnabled);
}

TEST_F(Player, CameraSensitivityScalesTheBaseValue) {
  pm->baseCameraSensitifity = 2;
  // The result is base * 3 * setting, here 2 * 3 * 0.5 = 3.
  pm->SetCameraLook(0.5f);
  EXPECT_FLOAT_EQ(game.fpc->lookSensitivity, 3);
}

// A minimal ride that implements just the link the player manager talks to. The riding flag can be
// flipped by a test, and synced counts how often the ride was told that its health changed.
class RideStandIn : public Component, public DinoRideLink {
 public:
  bool riding = true;
  Handle<HealthClass> rideHealth;
  int synced = 0;
  bool IsRiding() const override { return riding; }
  HealthClass* GetRideHealth() override { return rideHealth.get(); }
  void OnRideHealthChanged() override { ++synced; }
};

TEST_F(Player, RidingSendsTheHitsToTheRide) {
  auto* ride = game.world.CreateGameObject("ride")->AddComponent<RideStandIn>();
  ride->rideHealth = ride->gameObject()->AddComponent<HealthClass>();
  ride->rideHealth->SetHealth(60);
  pm->dinoRide = ride;
  DamageClass hit;
  hit.amount = 25;
  // While riding, the hit lands on the ride, 60 - 25 = 35, and the player keeps 100. After
  // dismounting the same hit takes the player to 75.
  game.health->TakeDamage(hit);
  EXPECT_TRUE(pm->IsRiding());
  EXPECT_EQ(game.health->currentHealth, 100);
  EXPECT_EQ(ride->rideHealth->currentHealth, 35);
  EXPECT_EQ(ride->synced, 1);
  ride->riding = false;
  game.health->TakeDamage(hit);
  EXPECT_EQ(game.health->currentHealth, 75);
}

TEST_F(Player, AggressivenessToggleFlipsAndTheHudShowsIt) {
  GameObject* hud = game.world.CreateGameObject("toggle");
  auto* label = hud->AddComponent<Label>();
  auto* toggle = hud->AddComponent<UIToggleDinoAggressive>();
  toggle->statusLabel = label;
  // The label gets its first text by the end of this step. Subscribing afterwards keeps the list
  // to the two flips made below.
  game.Step(1);
  EXPECT_EQ(label->text, "Dino Agressive");
  std::vector<bool> seen;
  pm->OnDinoAggressiveChanged.Subscribe([&](bool on) { seen.push_back(on); });
  toggle->ToggleAggressive();
  EXPECT_EQ(label->text, "Dino Patrol");
  toggle->ToggleAggressive();
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(label->text, "Dino Agressive");
}

TEST_F(Player, TheTemplatePlacesAWorkingPlayer) {
  RegisterAllTypes();
  // The template's shop buttons and panel hub name the shops they open.
  for (const char* id : {"shop_currency", "shop_main"}) {
    auto shop = std::make_unique<ShopDataSO>();
    shop->id = id;
    game.world.Service<AssetDatabase>().Add(std::move(shop));
  }
  // The kit's player has to be gone, and a step taken, before the template is placed, so that the
  // new manager can become the instance.
  game.world.Destroy(game.player);
  game.Step();
  GameObject* placed = Instantiate("player/player", Vec3(5, 0, 5), Quat(1, 0, 0, 0));
  ASSERT_NE(placed, nullptr);
  auto* manager = placed->GetComponent<PlayerManager>();
  ASSERT_EQ(PlayerManager::instance.get(), manager);
  EXPECT_TRUE(manager->health && manager->tool && manager->objectTaker && manager->interaction &&
              manager->attackStatus && manager->movement && manager->controller);
  EXPECT_NE(placed->GetComponent<PlayerInteraction>()->_camera.get(), nullptr);
  game.Step();
  // The death is bound on the template.
  game.wallet->currentGold = 100;
  DamageClass hit;
  hit.amount = 1000;
  manager->health->TakeDamage(hit);
  // 100 - 5 = 95 shows that the template itself ties the death of its health component to the
  // player manager.
  EXPECT_EQ(game.wallet->currentGold, 95);
}

}  // namespace
