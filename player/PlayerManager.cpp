/*
 * Passes calls on to the player's parts and runs the timed sequences that span several of them.
 * Parts are resolved through handles at the time of the call, and an absent one makes the call do
 * nothing or return a neutral result. Awake must come first, since it records the home point and
 * the base look sensitivity used later. Two switches on the first-person controller stay apart:
 * playerCanMove follows the HUD, dialogues and shovelling, while lookEnabled belongs to ads. The
 * shovel, respawn and ad routines guard against overlap through a flag or a routine handle.
 */
#include "player/PlayerManager.h"

#include "core/hub/CurrencyBurst.h"
#include "core/hub/PanelHub.h"
#include "creatures/HealthClass.h"
#include "economy/AdsLauncher.h"
#include "economy/CurrencyManager.h"
#include "economy/RewardClass.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "player/DinoRideLink.h"
#include "player/ObjectTakerController.h"
#include "player/PlayerAttackStatus.h"
#include "player/PlayerHungerManager.h"
#include "player/PlayerInteraction.h"
#include "player/PlayerTool.h"

void PlayerManager::Reflect(eng::FieldList<PlayerManager>& f) {
  f.Field("controller", &PlayerManager::controller)
      .Field("cameraLook", &PlayerManager::cameraLook)
      .Field("movement", &PlayerManager::movement)
      .Field("health", &PlayerManager::health)
      .Field("attackStatus", &PlayerManager::attackStatus)
      .Field("interaction", &PlayerManager::interaction)
      .Field("objectTaker", &PlayerManager::objectTaker)
      .Field("tool", &PlayerManager::tool)
      .Field("playerHeadParent", &PlayerManager::playerHeadParent)
      .Field("playerCanvas", &PlayerManager::playerCanvas)
      .Field("dinoRide", &PlayerManager::dinoRide)
      .Callable("PlayerDie", &PlayerManager::PlayerDie)
      .Callable("PlayerEatFood", &PlayerManager::PlayerEatFood)
      .Callable("TeleportToInitialPosition", &PlayerManager::TeleportToInitialPosition)
      .Callable("ToggleDinoAggressive", &PlayerManager::ToggleDinoAggressive)
      .Callable("EnableMoveLook", &PlayerManager::EnableMoveLook)
      .Callable("DisableMoveLook", &PlayerManager::DisableMoveLook);
}

void PlayerManager::Awake() {
  // Parts on the player's own object are found when the template leaves them out.
  if (!controller) controller = GetComponent<eng::CharacterController>();
  if (!cameraLook) cameraLook = GetComponent<eng::FirstPersonController>();
  if (!movement) movement = GetComponent<eng::FirstPersonController>();
  if (!health) health = GetComponent<HealthClass>();
  if (!attackStatus) attackStatus = GetComponent<PlayerAttackStatus>();
  if (!interaction) interaction = GetComponent<PlayerInteraction>();
  if (!objectTaker) objectTaker = GetComponent<ObjectTakerController>();
  if (!tool) tool = GetComponent<PlayerTool>();
  defaultPosition = transform().position();
  // Read once, so SetCameraLook scales the template's value and not its own earlier result.
  if (eng::FirstPersonController* look = cameraLook.get()) baseCameraSensitifity = look->lookSensitivity;
  eng::ClaimSceneSingleton(this, instance);
}

void PlayerManager::Start() {
  // Any dialogue anywhere takes the HUD and the controls while it runs.
  eng::DialogueTreeController::OnDialogueStarted.Subscribe(
      [this](eng::DialogueTreeController*) { OnDialogueStarted(); }, this);
  eng::DialogueTreeController::OnDialogueFinished.Subscribe(
      [this](eng::DialogueTreeController*) { OnDialogueFinished(); }, this);
  if (AdsLauncher* ads = AdsLauncher::instance.get()) {
    ads->OnAdmobStart.Subscribe([this] { AdsLauncher_OnAdmobStart(); }, this);
    ads->OnAdmobClosed.Subscribe([this] { AdsLauncher_OnAdmobClosed(); }, this);
    // Keeps the launcher actually subscribed to, because the static instance may point elsewhere
    // or be empty by the time OnDestroy runs.
    adsLauncher_ = ads;
  }
}

// The subscribed lambdas hold a raw this, so they have to be removed before the component is gone.
void PlayerManager::OnDestroy() {
  eng::DialogueTreeController::OnDialogueStarted.UnsubscribeOwner(this);
  eng::DialogueTreeController::OnDialogueFinished.UnsubscribeOwner(this);
  if (auto* ads = dynamic_cast<AdsLauncher*>(adsLauncher_.get())) {
    ads->OnAdmobStart.UnsubscribeOwner(this);
    ads->OnAdmobClosed.UnsubscribeOwner(this);
  }
}

// Null when the scene has no ride or the component does not implement DinoRideLink, so callers
// test the result.
DinoRideLink* PlayerManager::Ride() const { return dynamic_cast<DinoRideLink*>(dinoRide.get()); }

void PlayerManager::SelectTool(int toolIndex) {
  if (PlayerTool* t = tool.get()) t->SelectTool(toolIndex);
}

void PlayerManager::SetHud(bool visible) {
  if (eng::CanvasGroup* hud = playerCanvas.get()) {
    hud->alpha = visible ? 1.0f : 0.0f;
    // Alpha alone would leave an invisible canvas still taking touches, so input is switched off
    // with it.
    hud->interactable = visible;
    hud->blocksRaycasts = visible;
  }
  if (eng::FirstPersonController* m = movement.get()) m->playerCanMove = visible;
}

void PlayerManager::ActivatePlayerHUD(bool isActive) {
  SetHud(isActive);
  OnActivatePlayerHUD.Invoke(isActive);
}

void PlayerManager::EnableMoveLook() {
  if (eng::FirstPersonController* m = movement.get()) m->playerCanMove = true;
}

void PlayerManager::DisableMoveLook() {
  if (eng::FirstPersonController* m = movement.get()) m->playerCanMove = false;
}

void PlayerManager::TeleportToInitialPosition() { transform().SetPosition(defaultPosition); }

// The share is not clamped here. With a base of 2, a share of 0.5 gives 2 x 3 x 0.5 = 3 and a
// share of 1 gives 6; a third restores the template's own sensitivity.
void PlayerManager::SetCameraLook(float percentSensitifity) {
  if (eng::FirstPersonController* look = cameraLook.get())
    look->lookSensitivity = baseCameraSensitifity * 3.0f * percentSensitifity;
}

void PlayerManager::HitTarget(HealthClass* target) {
  if (PlayerAttackStatus* s = attackStatus.get()) s->SetTarget(target);
}

void PlayerManager::ToggleDinoAggressive() {
  if (PlayerAttackStatus* s = attackStatus.get()) s->ToggleDinoAggressive();
}

bool PlayerManager::CastRay(eng::RaycastHit& hit) const {
  PlayerInteraction* ray = interaction.get();
  return ray && ray->CastPlayerRay(hit);
}

void PlayerManager::PlayerEatFood() {
  if (ObjectTakerController* hand = objectTaker.get()) hand->EatItem();
}

void PlayerManager::PlayAnimThrowPickedObjectInHand() {
  if (ObjectTakerController* hand = objectTaker.get()) hand->AnimationFeed();
}

void PlayerManager::PlayerGetHeal(int healAmount) {
  if (HealthClass* h = health.get()) h->GetHeal(healAmount);
}

void PlayerManager::PlayerGetHungerAdd(int hungerAmount) {
  if (PlayerHungerManager* hunger = PlayerHungerManager::instance.get())
    hunger->AddHunger(static_cast<float>(hungerAmount));
}

// ---- shovel -----------------------------------------------------------------

void PlayerManager::PlayerShoverlDinoPoop(eng::GameObject* heap, RewardData reward) {
  // A request during a running shovel is dropped whole: its heap and reward are not queued.
  if (flagShovelling) return;
  ActivatePlayerHUD(false);
  objToShovel = heap;
  shovelReward = reward;
  flagShovelling = true;
  if (PlayerTool* t = tool.get()) t->AnimShovel();
  StartCoroutine(Shovelling(shovelReward));
}

// The reward is a by-value parameter, so the coroutine keeps its own copy across the waits.
// Counted from the call, the reward, the burst, the heap's removal and the HUD come at 1.2 s, and
// the next shovel is accepted at 2.2 s.
eng::Routine PlayerManager::Shovelling(RewardData reward) {
  co_await eng::WaitForSeconds{kShovelWork};
  RewardClass::GetReward(reward);
  if (CurrencyBurst* vfx = CurrencyBurst::Current()) {
    PanelHub* hub = PanelHub::Current();
    vfx->ShowVFXBurst(reward.currencyReward, hub ? hub->gameObject() : nullptr);
  }
  // Looked up again after the wait, since the heap may have gone in the meantime.
  if (eng::GameObject* heap = objToShovel.get()) world().Destroy(heap);
  ActivatePlayerHUD(true);
  co_await eng::WaitForSeconds{kShovelRest};
  flagShovelling = false;
}

// ---- death ------------------------------------------------------------------

void PlayerManager::PlayerDie() {
  if (isRespawning) return;
  // Respawn's last step clears this, so an early exit added there has to clear it too, or later
  // deaths would be ignored.
  isRespawning = true;
  if (CurrencyManager* wallet = CurrencyManager::instance.get()) wallet->DeathPenalty();
  StartCoroutine(Respawn());
}

// Teleports in 9 successive frames, then waits for one more frame end before healing. Health is
// refilled before isRespawning drops, so death reports arriving while it is still empty are
// stopped by the guard in PlayerDie.
eng::Routine PlayerManager::Respawn() {
  for (int i = 0; i < kRespawnFrames; ++i) {
    TeleportToInitialPosition();
    co_await eng::WaitForEndOfFrame{};
  }
  co_await eng::WaitForEndOfFrame{};
  if (HealthClass* h = health.get()) h->SetMaxHealth();
  eng::Log::DebugWarning("PLAYER DEAD");
  isRespawning = false;
}

// ---- ads and dialogues ------------------------------------------------------

void PlayerManager::AdsLauncher_OnAdmobStart() {
  // A look still coming back from the previous ad must not switch it on
  // in the middle of this one.
  if (lookBack_) StopCoroutine(lookBack_);
  lookBack_ = {};
  if (eng::FirstPersonController* look = cameraLook.get()) look->lookEnabled = false;
}

void PlayerManager::AdsLauncher_OnAdmobClosed() {
  // A second close restarts the delay, leaving a single routine pending. If another ad starts 0.3
  // s after a close, the start handler stops this routine and look stays off until the later ad
  // has closed.
  if (lookBack_) StopCoroutine(lookBack_);
  lookBack_ = StartCoroutine(LookBackAfterAd());
}

eng::Routine PlayerManager::LookBackAfterAd() {
  co_await eng::WaitForEndOfFrame{};
  co_await eng::WaitForSeconds{kLookBackAfterAd};
  // Cleared before finishing, so the ad handlers do not try to stop a routine that has already
  // ended.
  lookBack_ = {};
  if (eng::FirstPersonController* look = cameraLook.get()) look->lookEnabled = true;
}

// Uses SetHud and not ActivatePlayerHUD, so a dialogue hides the HUD and stops movement without
// raising OnActivatePlayerHUD.
void PlayerManager::OnDialogueStarted() { SetHud(false); }
void PlayerManager::OnDialogueFinished() { SetHud(true); }

// ---- body -------------------------------------------------------------------

float PlayerManager::GetPlayerHeight() const {
  eng::CharacterController* c = controller.get();
  return c ? c->height : 0.0f;
}

bool PlayerManager::IsRiding() const {
  DinoRideLink* ride = Ride();
  return ride && ride->IsRiding();
}

// Null on foot or without a ride, meaning the hit is not redirected.
HealthClass* PlayerManager::DamageRedirectTarget() {
  DinoRideLink* ride = Ride();
  return ride && ride->IsRiding() ? ride->GetRideHealth() : nullptr;
}

void PlayerManager::OnRedirectedDamage() {
  if (DinoRideLink* ride = Ride()) ride->OnRideHealthChanged();
}
