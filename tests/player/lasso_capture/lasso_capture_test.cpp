// The lasso: capture chance and strength, which presses count, aiming,
// the chance bar, the throw's timeline (capture and escape), the cooldown
// and the durability bar.
#include <gtest/gtest.h>

#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "tests/player/lasso_capture/LassoRig.h"

using namespace eng;
using namespace lasso_test;

namespace {

struct ChanceCase {
  float strength;
  int current;
  int max;
  float chance;
};

TEST(LassoChance, FollowsStrengthAndTheDinosHealth) {
  const ChanceCase cases[] = {
      {0.5f, 90, 90, 0.1667f}, {0.5f, 45, 90, 0.3333f}, {0.5f, 30, 90, 0.3889f},
      {0.5f, 0, 90, 0.5f},     {1.2f, 0, 100, 1.2f},    {0.5f, 10, 0, 0.0f},  // no maximum: no chance
  };
  for (const ChanceCase& c : cases)
    EXPECT_NEAR(LassoCaptureChance(c.strength, c.current, c.max), c.chance, 5e-5f)
        << c.strength << " at " << c.current << "/" << c.max;
}

TEST(LassoChance, ASureCaptureIsShownAsAFullBar) {
  LassoRig rig;
  DinoBase* dino = rig.MakeDino(5);
  dino->health->maxHealth = 100;
  dino->health->currentHealth = 0;
  rig.lasso->lassoPercentage = 1.2f;
  rig.Press();
  rig.Run(0.5f);
  EXPECT_NEAR(rig.lasso->captureChanceRate, 1.2f, 1e-6f);
  EXPECT_FLOAT_EQ(rig.chanceBar->fillAmount(), 1.0f);
  EXPECT_EQ(rig.chancePercent->text, "100%");
}

TEST(LassoStrength, IsTheLevelBasePlusTheEquippedLassoSkin) {
  LassoRig rig;
  // Applied on the lasso's first frame: 0.4 from level 0, 0.1 from the skin.
  EXPECT_NEAR(rig.lasso->lassoPercentage, 0.5f, 1e-6f);
  EXPECT_EQ(rig.lasso->skinEquiped, rig.goldLasso);
  // The default model under the skin parent gave way to the skin's.
  EXPECT_FALSE(rig.defaultModel);

  // A level-up alone changes nothing until a skin is equipped again.
  rig.data->lassoLevel = 1;
  rig.Step();
  EXPECT_NEAR(rig.lasso->lassoPercentage, 0.5f, 1e-6f);
  // Equipping a slingshot skin leaves the lasso as it is.
  rig.data->EquipSkin(rig.redSlingshot);
  EXPECT_NEAR(rig.lasso->lassoPercentage, 0.5f, 1e-6f);
  rig.data->EquipSkin(rig.goldLasso);
  EXPECT_NEAR(rig.lasso->lassoPercentage, 0.7f, 1e-6f);
}

TEST(LassoStrength, StaysAtItsStartWithoutAnEquippedLassoSkin) {
  LassoRig rig;
  rig.data->playerSkins[0].isEquiped = false;
  LassoManager* fresh = rig.world.CreateGameObject("Second Lasso")->AddComponent<LassoManager>();
  rig.Step();
  EXPECT_NEAR(fresh->lassoPercentage, 0.5f, 1e-6f);
  EXPECT_EQ(fresh->skinEquiped, nullptr);
  EXPECT_TRUE(rig.log.Contains("GA DAPET SKIN LASSO"));
}

// ---- presses ---------------------------------------------------------------

enum class Gate { Ready, NoDurability, CoolingDown, Capturing };

TEST(LassoPress, IsAcceptedOnlyWhileTheLassoIsReady) {
  struct Case {
    Gate gate;
    bool aims;
    bool warns;
  };
  const Case cases[] = {{Gate::Ready, true, false},
                        {Gate::NoDurability, false, true},
                        {Gate::CoolingDown, false, false},
                        {Gate::Capturing, false, false}};
  for (const Case& c : cases) {
    LassoRig rig(5.0f, c.gate == Gate::NoDurability ? 0 : 10);
    int hovering = 0;
    rig.hud->OnStartHovering.AddListener([&] { ++hovering; });
    if (c.gate == Gate::CoolingDown) rig.lasso->currentCooldown = 1.0f;
    if (c.gate == Gate::Capturing) rig.lasso->isCapturing = true;
    rig.Press();
    EXPECT_EQ(rig.lasso->isHoveringLasso, c.aims) << static_cast<int>(c.gate);
    EXPECT_EQ(hovering, c.aims ? 1 : 0);
    const std::vector<std::string> warned =
        c.warns ? std::vector<std::string>{"Kehabisan Energi Lasso"} : std::vector<std::string>{};
    EXPECT_EQ(rig.toasts->warningQueues, warned) << static_cast<int>(c.gate);
    // The release of a refused press does nothing and costs nothing.
    rig.Release();
    EXPECT_EQ(rig.data->lassoCurrentHealth, c.gate == Gate::NoDurability ? 0 : 10);
  }
}

TEST(LassoPress, ThrowsOnlyAtADinoFoundWhileTheLassoIsOutAndHeld) {
  LassoRig rig;
  DinoBase* dino = rig.MakeDino(5);
  rig.Press();
  rig.Step();
  ASSERT_EQ(rig.lasso->targetToCapture.get(), dino);

  // Putting the lasso away mid-aim ends the aim: letting go throws nothing.
  rig.lasso->gameObject()->SetActive(false);
  rig.hud->gameObject()->SetActive(false);
  rig.Release();
  EXPECT_FALSE(rig.lasso->isCapturing);
  // While it is away the fire button does not reach it.
  rig.Press();
  EXPECT_FALSE(rig.lasso->isHoveringLasso);
  rig.Release();

  // Out again, with the dino gone far off: a press let go before any aiming
  // frame has no dino to throw at.
  rig.lasso->gameObject()->SetActive(true);
  rig.hud->gameObject()->SetActive(true);
  dino->transform().SetPosition({0, 1, -60});
  rig.Step();
  rig.Press();
  rig.Release();
  EXPECT_FALSE(rig.lasso->isCapturing);
  EXPECT_EQ(rig.data->lassoCurrentHealth, 10);
  EXPECT_FALSE(dino->health->isInvulnerable);
}

TEST(LassoPress, TheOnScreenCaptureButtonAimsAndThrows) {
  LassoRig rig;
  DinoBase* dino = rig.MakeDino(5);
  rig.Step();
  UiDriver driver(rig.world);
  UiSystem& ui = UiSystem::Get();
  ui.Walk();
  Vec2 at = driver.CenterOf(rig.button->gameObject());
  ui.PointerDown(3, at);
  EXPECT_TRUE(rig.lasso->isHoveringLasso);
  rig.Step(2);
  EXPECT_EQ(rig.lasso->targetToCapture.get(), dino);
  ui.PointerUp(3, at);
  EXPECT_TRUE(rig.lasso->isCapturing);
  EXPECT_EQ(rig.data->lassoCurrentHealth, 9);
}

// ---- aiming ----------------------------------------------------------------

TEST(LassoAim, FindsOnlyEnemyDinosWithinTheRay) {
  struct Case {
    const char* what;
    float distance;
    bool playersTeam;
    bool dead;
    bool found;
  };
  const Case cases[] = {{"wild dino ahead", 6, false, false, true},
                        {"companion ahead", 6, true, false, false},
                        {"wild dino beyond the ray", 20, false, false, false},
                        {"wild dino just killed", 6, false, true, false}};
  for (const Case& c : cases) {
    LassoRig rig;
    DinoBase* dino = rig.MakeDino(c.distance, c.playersTeam);
    if (c.dead) dino->OnDie();
    rig.Press();
    rig.Step(2);
    EXPECT_EQ(rig.lasso->targetToCapture.get() == dino, c.found) << c.what;
    EXPECT_EQ(rig.chance->gameObject()->activeSelf(), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(rig.chanceName->text, "Raptor");
      EXPECT_NEAR(rig.lasso->captureChanceRate, 0.5f / 3.0f, 1e-6f);
    }
    // Letting go at nothing costs nothing and starts no cooldown.
    rig.Release();
    EXPECT_EQ(rig.lasso->isCapturing, c.found) << c.what;
    EXPECT_EQ(rig.data->lassoCurrentHealth, c.found ? 9 : 10) << c.what;
    EXPECT_EQ(rig.lasso->currentCooldown > 0, c.found) << c.what;
  }
}

TEST(LassoAim, TheChanceBarFillsWhileTheAimStaysAndRestartsOnAChange) {
  LassoRig rig;
  DinoBase* dino = rig.MakeDino(5);
  rig.Press();
  rig.Step();
  EXPECT_LT(rig.chanceBar->fillAmount(), 0.05f);
  // Aiming every frame at the same dino lets the 0.3 s fill complete.
  rig.Run(0.4f);
  const float full = 0.5f / 3.0f;
  EXPECT_NEAR(rig.chanceBar->fillAmount(), full, 1e-5f);
  EXPECT_EQ(rig.chancePercent->text, "17%");
  rig.Run(0.4f);
  EXPECT_NEAR(rig.chanceBar->fillAmount(), full, 1e-5f);

  // A hurt dino has a new chance: the fill starts again from empty.
  dino->health->currentHealth = 45;
  rig.Step();
  EXPECT_LT(rig.chanceBar->fillAmount(), 0.05f);
  rig.Run(0.4f);
  EXPECT_NEAR(rig.chanceBar->fillAmount(), 0.5f * 2.0f / 3.0f, 1e-5f);

  // Looking away hides the panel; looking back shows the fill anew.
  rig.camera->transform().SetLocalEulerAngles({0, 90, 0});
  rig.Step();
  EXPECT_FALSE(rig.chance->gameObject()->activeSelf());
  rig.camera->transform().SetLocalEulerAngles({0, 0, 0});
  rig.Step();
  EXPECT_TRUE(rig.chance->gameObject()->activeSelf());
  EXPECT_LT(rig.chanceBar->fillAmount(), 0.05f);
}

// ---- the throw -------------------------------------------------------------

struct ThrowTimeline : ::testing::Test {
  // Runs until `seconds` after the throw.
  static void RunTo(LassoRig& rig, double throwTime, double seconds) {
    while (rig.world.time().time < throwTime + seconds) rig.Step();
  }
};

TEST_F(ThrowTimeline, ACaptureAddsTheDinoAt2_3sAndGivesControlBackAt3_3s) {
  LassoRig rig;
  DinoBase* dino = rig.MakeDino(5);
  Handle<GameObject> body = dino->gameObject();
  rig.rolls->Push(0.1);  // below the 0.1667 chance: captured
  rig.Press();
  rig.Step();
  rig.Release();
  const double t0 = rig.world.time().time;

  // At the throw: cooldown, one point of durability (saved), the dino held,
  // the player still, the rope round the dino.
  EXPECT_TRUE(rig.lasso->willGetCapturedTarget);
  EXPECT_FLOAT_EQ(rig.lasso->currentCooldown, 5.0f);
  EXPECT_EQ(rig.data->lassoCurrentHealth, 9);
  EXPECT_EQ(rig.healthText->text, "9/20");
  EXPECT_TRUE(rig.lasso->isCapturing);
  EXPECT_TRUE(dino->health->isInvulnerable);
  EXPECT_TRUE(dino->dinoAI->isPaused);
  EXPECT_FALSE(rig.fpc->playerCanMove);
  EXPECT_TRUE(rig.rope->gameObject()->activeSelf());
  EXPECT_EQ(rig.line->positionCount(), 81);
  rig.Step();  // the frame's writes reach the store
  EXPECT_EQ(SaveStore::Get().Load<int>(SaveKeys::kLassoCurrHealth, -1), 9);

  RunTo(rig, t0, 2.25);
  EXPECT_TRUE(rig.owned->dinos.empty());
  RunTo(rig, t0, 2.35);
  ASSERT_EQ(rig.owned->dinos.size(), 1u);
  const auto& record = rig.owned->dinos[0];
  EXPECT_EQ(record->dinoID, "raptor");
  EXPECT_EQ(record->level, 1);
  EXPECT_EQ(record->dinoOwnID.size(), 10u);
  EXPECT_TRUE(rig.log.Contains("CATCH: Raptor"));
  EXPECT_FALSE(rig.rope->gameObject()->activeSelf());
  // Still tied in the scene, the player still held.
  EXPECT_TRUE(body);
  EXPECT_FALSE(rig.fpc->playerCanMove);

  RunTo(rig, t0, 3.25);
  EXPECT_TRUE(body);
  EXPECT_TRUE(rig.lasso->isCapturing);
  RunTo(rig, t0, 3.35);
  EXPECT_FALSE(body);
  EXPECT_FALSE(rig.lasso->isCapturing);
  EXPECT_TRUE(rig.fpc->playerCanMove);
  EXPECT_FALSE(rig.chance->gameObject()->activeSelf());
  EXPECT_EQ(rig.owned->dinos.size(), 1u);
}

TEST_F(ThrowTimeline, AnEscapedDinoResumesAndCanBeAimedAtAgainOnceBothAreOver) {
  // A cooldown shorter than the sequence: a press after the cooldown but
  // during the sequence is ignored, and its release does nothing.
  LassoRig rig(2.0f);
  DinoBase* dino = rig.MakeDino(5);
  rig.rolls->Push(0.9);  // above the chance: escapes
  int ready = 0;
  rig.lasso->OnReadyToUse.Subscribe([&] { ++ready; });
  rig.Press();
  rig.Step();
  rig.Release();
  const double t0 = rig.world.time().time;
  EXPECT_FALSE(rig.lasso->willGetCapturedTarget);

  RunTo(rig, t0, 2.1);
  EXPECT_EQ(ready, 1);
  EXPECT_FALSE(rig.lasso->IsLassoReadyToUse());
  rig.Press();
  EXPECT_FALSE(rig.lasso->isHoveringLasso);
  rig.Release();
  EXPECT_EQ(rig.data->lassoCurrentHealth, 9);

  RunTo(rig, t0, 2.35);
  EXPECT_TRUE(rig.log.Contains("ESCAPE"));
  EXPECT_FALSE(dino->health->isInvulnerable);
  EXPECT_FALSE(dino->dinoAI->isPaused);
  EXPECT_TRUE(rig.owned->dinos.empty());
  EXPECT_FALSE(rig.fpc->playerCanMove);

  RunTo(rig, t0, 3.35);
  EXPECT_TRUE(dino->gameObject()->IsAlive());
  EXPECT_TRUE(rig.fpc->playerCanMove);
  EXPECT_TRUE(rig.lasso->IsLassoReadyToUse());
  rig.Press();
  rig.Step();
  EXPECT_EQ(rig.lasso->targetToCapture.get(), dino);
}

TEST_F(ThrowTimeline, ARopeWithoutAColliderIsNotDrawnAndTheCaptureGoesOn) {
  LassoRig rig;
  DinoBase* dino = rig.MakeDino(5);
  rig.line->SetPositions({Vec3(1), Vec3(2)});  // left over from an earlier throw
  rig.rolls->Push(0.0);
  rig.Press();
  rig.Step();
  dino->dinoCollider = nullptr;
  rig.Release();
  EXPECT_TRUE(rig.log.Contains(LogLevel::Error, "Pastikan colliderDino dan hand telah di-set."));
  EXPECT_EQ(rig.line->positionCount(), 0);
  rig.Run(3.5f);
  EXPECT_EQ(rig.owned->dinos.size(), 1u);
}

// ---- cooldown --------------------------------------------------------------

TEST(LassoCooldown, CountsDownOnTheHudAndFreesTheButtonOnTheFrameItEnds) {
  // A quarter-second frame makes the sums exact: the count lands on 0.
  LassoRig rig(0.5f);
  rig.MakeDino(5);
  std::vector<float> left;
  int ready = 0;
  rig.lasso->OnCoolingDown.Subscribe([&](float s) { left.push_back(s); });
  rig.lasso->OnReadyToUse.Subscribe([&] { ++ready; });
  rig.Throw();
  rig.world.Step(0.25f);
  EXPECT_EQ(left, std::vector<float>{0.25f});
  EXPECT_EQ(rig.cooldownText->text, "0.2");  // one decimal
  EXPECT_TRUE(rig.cooldownText->gameObject()->activeSelf());
  EXPECT_FALSE(rig.button->interactable);
  EXPECT_FALSE(rig.buttonGroup->blocksRaycasts);
  rig.world.Step(0.25f);
  EXPECT_EQ(ready, 1);
  EXPECT_FLOAT_EQ(rig.lasso->currentCooldown, 0.0f);
  EXPECT_FALSE(rig.cooldownText->gameObject()->activeSelf());
  EXPECT_TRUE(rig.button->interactable);
  EXPECT_TRUE(rig.buttonGroup->blocksRaycasts);
}

TEST(LassoCooldown, PausesWhileTheLassoIsPutAway) {
  LassoRig rig(1.0f);
  rig.MakeDino(5);
  rig.Throw();
  rig.lasso->gameObject()->SetActive(false);
  rig.Run(2.0f);
  EXPECT_GT(rig.lasso->currentCooldown, 0.9f);
  rig.lasso->gameObject()->SetActive(true);
  rig.Run(1.1f);
  EXPECT_FLOAT_EQ(rig.lasso->currentCooldown, 0.0f);
}

// ---- durability bar ----------------------------------------------------------

TEST(LassoDurabilityBar, ShowsTheValueAfterEachThrowAndRepair) {
  LassoRig rig;
  EXPECT_EQ(rig.healthText->text, "10/20");
  EXPECT_FLOAT_EQ(rig.healthBar->fillAmount(), 0.5f);
  rig.MakeDino(5);
  rig.Throw();
  EXPECT_EQ(rig.healthText->text, "9/20");
  rig.data->RepairLassoHealth();
  EXPECT_EQ(rig.healthText->text, "19/20");
}

}  // namespace
