/*
 * Runs a lasso throw from aim to outcome. While the aim is held, Update casts the camera ray again
 * each frame and refreshes the target and its capture chance. Releasing rolls against the last
 * chance, starts the cooldown, spends one point of durability and passes the target with the
 * decided result to PlayerCaptureDino. OnStartCapturing locks the player, OnDoneCapturing tells
 * the dino the result, and CapturingDone frees the player again. The strength used in the chance
 * is rebuilt whenever a lasso skin is applied.
 */
#include "player/LassoManager.h"

#include "core/data/SkinKinds.h"
#include "core/notifications/NotificationManager.h"
#include "creatures/DinoBase.h"
#include "creatures/HealthClass.h"
#include "engine/physics/Physics.h"
#include "player/PlayerCaptureDino.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerManager.h"
#include "player/UICaptureDino.h"
#include "player/UICapturingChance.h"

float LassoCaptureChance(float lassoPercentage, int currentHealth, int maxHealth) {
  if (maxHealth <= 0) return 0.0f;
  const float maxHP = static_cast<float>(maxHealth);
  const float curHP = static_cast<float>(currentHealth);
  const float threeMax = 3.0f * maxHP;
  const float twoCur = 2.0f * curHP;
  return lassoPercentage * (threeMax - twoCur) / threeMax;
}

void LassoManager::Start() {
  playerDataManager = PlayerDataManager::instance;
  playerExplorationManager = PlayerManager::instance;
  if (uICaptureDino) uICaptureDino->SetLassoManager(this);
  if (playerCaptureDino) playerCaptureDino->lassoManager = this;
  if (PlayerDataManager* data = playerDataManager.get()) {
    // The subscription covers later skin changes; the skin already equipped is fetched and applied
    // once just below.
    skinSub_ = data->OnSkinEquiped.Subscribe([this](const SkinOwned& record) { SetSkinModel(&record); }, this);
    subscribedData_ = data;
    SetSkinModel(data->GetEquipLassoSkin());
  }
}

void LassoManager::OnDestroy() {
  // Unsubscribes from the manager remembered at subscription time, because playerDataManager is
  // public and may point elsewhere by now.
  if (PlayerDataManager* data = subscribedData_.get()) data->OnSkinEquiped.Unsubscribe(skinSub_);
  subscribedData_ = nullptr;
}

void LassoManager::Update() {
  if (isHoveringLasso) HoveringLasso();
  LassoCoolingdown();
}

bool LassoManager::IsLassoReadyToUse() const {
  // Without player data the lasso is never ready, whatever the cooldown says.
  const PlayerDataManager* data = playerDataManager.get();
  return currentCooldown <= 0 && !isCapturing && data && data->IsLassoUseable();
}

void LassoManager::OnHoldLasso() {
  isHoveringLasso = true;
  // Only a dino found while this press is held can be thrown at: the one of
  // an earlier aim may be anywhere by now.
  targetToCapture = nullptr;
  captureChanceRate = 0;
}

void LassoManager::OnDisable() {
  // Putting the lasso away ends the aim, so letting go later throws nothing.
  isHoveringLasso = false;
}

DinoBase* LassoManager::CheckRay() const {
  const eng::GameObject* cam = playerCamera.get();
  if (!cam) return nullptr;
  eng::Vec3 dir = cam->transform().forward();
  const float len = glm::length(dir);
  // A forward vector of almost no length becomes zero instead of being divided by a near-zero
  // length.
  dir = len > 1e-5f ? dir / len : eng::Vec3(0);
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(cam->transform().position(), dir, hit, raycastDistance, layerMask)) return nullptr;
  eng::Transform* t = hit.transform();
  if (!t) return nullptr;
  DinoBase* dino = t->gameObject()->GetComponent<DinoBase>();
  // A body that just died lingers a moment before it goes; a throw at it
  // would spend durability on a capture that cannot happen.
  return dino && dino->IsEnemyTeam() && !dino->IsDead() ? dino : nullptr;
}

// Reads targetToCapture, so the target must be set before the call. No target, or a target without
// a health component, gives 0.
float LassoManager::CaptureChanceRate() const {
  const DinoBase* dino = targetToCapture.get();
  const HealthClass* health = dino ? dino->health.get() : nullptr;
  if (!health) return 0.0f;
  return LassoCaptureChance(lassoPercentage, health->currentHealth, health->maxHealth);
}

float LassoManager::BaseCaptureByLevel() const {
  const PlayerDataManager* data = playerDataManager.get();
  return data ? data->GetLassoCaptureBasePercentageLevel() : 0.0f;
}

void LassoManager::HoveringLasso() {
  eng::Log::Debug("HOVERING");
  targetToCapture = CheckRay();
  UICaptureDino* hud = uICaptureDino.get();
  DinoBase* dino = targetToCapture.get();
  // captureChanceRate keeps its last value on this path; OnReleaseLasso returns on the null target
  // before reading it.
  if (!dino) {
    if (hud) hud->HideCaptureChance();
    return;
  }
  captureChanceRate = CaptureChanceRate();
  if (hud) hud->ShowCaptureChance(dino->dinoData.get(), captureChanceRate, dino);
}

void LassoManager::LassoCoolingdown() {
  // Written as a negated test so that a NaN also lands here and is reset to 0.
  if (!(currentCooldown > 0)) {
    currentCooldown = 0;
    return;
  }
  currentCooldown -= eng::Time::deltaTime();
  // Runs once per cooldown, on the frame that crosses zero. With 0.01 s left and a 0.016 s frame
  // the value becomes -0.006 and OnReadyToUse fires; the next frame sets it to 0 without an event.
  if (currentCooldown <= 0)
    OnReadyToUse.Invoke();
  else
    OnCoolingDown.Invoke(currentCooldown);
}

void LassoManager::OnReleaseLasso() {
  if (!isHoveringLasso) return;
  // Cleared before the checks below, so a release with no target still ends the aim and Update
  // stops casting the ray.
  isHoveringLasso = false;
  PlayerDataManager* data = playerDataManager.get();
  DinoBase* dino = targetToCapture.get();
  if (!dino || !data || !data->IsLassoUseable()) return;
  currentCooldown = lassoCooldown;
  // The outcome is fixed here, before the capture plays. A rate of 0.333 succeeds on rolls up to
  // 0.333, and a rate of 1 or more succeeds whenever the roll lies between 0 and 1.
  willGetCapturedTarget = eng::Random::Value() <= captureChanceRate;
  if (PlayerCaptureDino* capture = playerCaptureDino.get())
    capture->ThrowLassoCapture(dino, willGetCapturedTarget);
  else
    eng::Log::Error("LassoManager: no capture sequence to run the throw");
  // A throw costs one point whether it will succeed or not. The HUD refresh follows so that it
  // shows the reduced durability.
  data->DecreaseLassoHealth(1);
  SetHealth();
}

void LassoManager::OnStartCapturing() {
  isCapturing = true;
  if (UICaptureDino* hud = uICaptureDino.get()) hud->StartCapturing();
  if (PlayerManager* player = playerExplorationManager.get()) player->DisableMoveLook();
  if (DinoBase* dino = targetToCapture.get()) dino->WhileCapturing();
}

void LassoManager::OnDoneCapturing(bool isCapturedSuccess) {
  DinoBase* dino = targetToCapture.get();
  if (!dino) return;
  if (isCapturedSuccess)
    dino->Captured();
  else
    dino->EscapeFromCapture();
}

// Counterpart of OnStartCapturing: clearing isCapturing lets IsLassoReadyToUse pass again, and the
// player's movement and look come back even when there is no HUD.
void LassoManager::CapturingDone() {
  UICaptureDino* hud = uICaptureDino.get();
  if (hud) hud->HideCaptureChance();
  isCapturing = false;
  if (hud) hud->DoneCapturing();
  if (PlayerManager* player = playerExplorationManager.get()) player->EnableMoveLook();
}

void LassoManager::SetSkinModel(const SkinOwned* record) {
  const SkinDataSO* skin = record ? record->skinData.get() : nullptr;
  const auto* lasso = dynamic_cast<const SkinDataSO_Lasso*>(skin);
  // The event may carry other kinds of skin, or the record may be null; then the current model and
  // strength stay as they are.
  if (!lasso) return;
  if (eng::GameObject* parent = skinModelParent.get()) {
    // Iterates over a local copy of the list, so destroying children cannot disturb the loop.
    const std::vector<eng::Transform*> children = parent->transform().children();
    for (eng::Transform* child : children) eng::Destroy(child->gameObject());
    if (!lasso->prefabSkin.empty()) eng::Instantiate(lasso->prefabSkin, &parent->transform());
  }
  skinEquiped = lasso;
  UpdateBonusLassoCapturePercentage();
}

void LassoManager::UpdateBonusLassoCapturePercentage() {
  if (!skinEquiped) return;
  // Assigned rather than added to, so repeated calls do not pile up the bonus. A base of 0.5 with
  // a bonus of 0.1 gives 0.6 each time.
  lassoPercentage = BaseCaptureByLevel() + skinEquiped->capturePercentageBonus;
}

void LassoManager::SetHealth() {
  if (UICaptureDino* hud = uICaptureDino.get()) hud->SetLassoHealth();
}

void LassoManager::CalculateChance() { willGetCapturedTarget = eng::Random::Value() <= captureChanceRate; }

void LassoManager::Reflect(eng::FieldList<LassoManager>& f) {
  f.Field("uICaptureDino", &LassoManager::uICaptureDino)
      .Field("uICapturingChance", &LassoManager::uICapturingChance)
      .Field("playerCaptureDino", &LassoManager::playerCaptureDino)
      .Field("playerCamera", &LassoManager::playerCamera)
      .Field("lassoCooldown", &LassoManager::lassoCooldown)
      .Field("raycastDistance", &LassoManager::raycastDistance)
      .Field("layerMask", &LassoManager::layerMask)
      .Field("skinModelParent", &LassoManager::skinModelParent)
      .Field("lassoPercentage", &LassoManager::lassoPercentage);
}
