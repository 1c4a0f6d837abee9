/*
 * Turns a press and release of the shot button into a charged slingshot shot. OnHoldPower sets
 * isHoldingPower, Update then raises powerRange each frame, and OnReleasePower sends the final
 * value through OnReleaseHoldPower to ShootProjectile. The hold and release events also move the
 * slingshot model, so the subscriptions made in Start must exist before the first press. The stone
 * count and durability belong to the inventory and PlayerDataManager; ammoAmount and the HUD are
 * copies refreshed after a shot. OnEnable finds those managers, which Start then relies on.
 */
#include "player/SlingshotManager.h"

#include <cmath>

#include "core/data/ItemData.h"
#include "core/data/SkinKinds.h"
#include "core/databases/AllItemDatabase.h"
#include "core/notifications/NotificationManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerManager.h"
#include "player/SlingshotModel.h"
#include "player/SlingshotProjectile.h"
#include "player/UISlingshotPower.h"

// Power moves the multiplier linearly between range.x and range.y, and the product is rounded up.
// With range 0.5 to 2.0, power 0.5 and base 10 the multiplier is 1.25, and 12.5 becomes 13.
int SlingshotDamage(eng::Vec2 range, float power, int baseDamage) {
  const float multiplier = range.x + (range.y - range.x) * power;
  return static_cast<int>(std::ceil(multiplier * static_cast<float>(baseDamage)));
}

void SlingshotManager::Reflect(eng::FieldList<SlingshotManager>& f) {
  f.Field("skinModelParent", &SlingshotManager::skinModelParent)
      .Field("skinModelTempatBatuParent", &SlingshotManager::skinModelTempatBatuParent)
      .Custom("ammoData",
              [](SlingshotManager& m, const eng::Json& j, eng::LoadContext&) {
                if (j.is_string()) m.ammoDataId = j.get<std::string>();
              })
      .Field("uiSlingShotPower", &SlingshotManager::uiSlingShotPower)
      .Field("slingshotModel", &SlingshotManager::slingshotModel)
      .Field("powerIncreaseRate", &SlingshotManager::powerIncreaseRate)
      .Field("rangeDamagePercentageSlingshot", &SlingshotManager::rangeDamagePercentageSlingshot)
      .Field("projectileForcePowerRange", &SlingshotManager::projectileForcePowerRange)
      .Field("projectileSpawnPoint", &SlingshotManager::projectileSpawnPoint)
      .Field("slingshotProjectile", &SlingshotManager::slingshotProjectile)
      .Field("damage", &SlingshotManager::damage);
}

void SlingshotManager::Awake() {
  if (UISlingshotPower* hud = uiSlingShotPower.get()) hud->slingshotManager = this;
}

void SlingshotManager::OnEnable() {
  // A found item is kept, while a failed lookup is tried again the next time the slingshot is
  // enabled.
  if (!ammoData && !ammoDataId.empty())
    if (AllItemDatabase* items = AllItemDatabase::instance.get())
      ammoData = eng::AssetRef<ItemData>(items->GetItemData(ammoDataId));
  if (!inventoryManager) inventoryManager = InventoryManager::Instance;
  if (!playerDataManager) playerDataManager = PlayerDataManager::instance;
  SetAmmo();
  SetHealth();
}

void SlingshotManager::Start() {
  // A hit has to name the player for the villains to fight back.
  if (!damage.damageSource)
    if (PlayerManager* pm = PlayerManager::instance.get()) damage.damageSource = pm->gameObject();
  OnStartHoldPower.Subscribe([this] { OnStartHoldPowerSubs(); }, this);
  OnHoldingPower.Subscribe([this](float p) { OnHoldingPowerSubs(p); }, this);
  OnReleaseHoldPower.Subscribe([this](float p) { OnReleaseHoldPowerSubs(p); }, this);
  if (PlayerDataManager* data = playerDataManager.get()) {
    skinSub_ = data->OnSkinEquiped.Subscribe([this](const SkinOwned& r) { SetSkinModel(&r); }, this);
    repairSub_ = data->OnSlingshotRepaired.Subscribe([this] { SetHealth(); }, this);
    // Remembers the exact source of both subscriptions, so OnDestroy unsubscribes from that one
    // even if playerDataManager has changed since.
    subscribedData_ = data;
    // The event reports later changes only, so the skin already equipped is applied here.
    SetSkinModel(data->GetEquipSlingshotSkin());
  }
}

void SlingshotManager::OnDestroy() {
  if (PlayerDataManager* data = subscribedData_.get()) {
    data->OnSkinEquiped.Unsubscribe(skinSub_);
    data->OnSlingshotRepaired.Unsubscribe(repairSub_);
  }
  subscribedData_ = nullptr;
}

void SlingshotManager::Update() {
  if (isHoldingPower) IncreasePower();
}

int SlingshotManager::BaseDamageByLevel() const {
  const PlayerDataManager* data = playerDataManager.get();
  return data ? data->GetSlingshotBaseDamageLevel() : 0;
}

int SlingshotManager::AddBonusDamageSkin() const { return currentSkinEquiped ? currentSkinEquiped->bonusDamage : 0; }

void SlingshotManager::OnHoldPower() {
  if (UISlingshotPower* hud = uiSlingShotPower.get()) hud->SetPowerBar(0);
  isHoldingPower = true;
  OnStartHoldPower.Invoke();
}

void SlingshotManager::IncreasePower() {
  // The rate is per second: at 0.1 a full charge takes 10 seconds, after which the clamp holds it
  // at 1.
  powerRange = eng::Mathf::Clamp01(powerRange + powerIncreaseRate * eng::Time::deltaTime());
  if (UISlingshotPower* hud = uiSlingShotPower.get()) hud->SetPowerBar(powerRange);
  OnHoldingPower.Invoke(powerRange);
}

void SlingshotManager::OnReleasePower() {
  if (!isHoldingPower) return;  // a release without its press (the tool was just handed the button)
  isHoldingPower = false;
  // The listeners get the power before powerRange is cleared, so the shot uses the whole charge.
  const float power = powerRange;
  OnReleaseHoldPower.Invoke(power);
  tempPower = power;
  powerRange = 0;
  eng::Handle<SlingshotManager> self = this;
  // tempPower drives the bar down to 0 in 0.3 seconds, apart from powerRange, which is already 0
  // for the next charge. The handle lets a step that runs after the slingshot is gone do nothing.
  eng::Tween::To([self] { return self.get() ? self->tempPower : 0.0f; },
                 [self](float v) {
                   if (SlingshotManager* m = self.get()) {
                     m->tempPower = v;
                     if (UISlingshotPower* hud = m->uiSlingShotPower.get()) hud->SetPowerBar(v);
                   }
                 },
                 0.0f, 0.3f)
      .SetTarget(this)
      .SetEase(eng::Ease::Linear);
}

void SlingshotManager::OnStartHoldPowerSubs() {
  if (SlingshotModel* model = slingshotModel.get()) model->StartBow();
}

void SlingshotManager::OnHoldingPowerSubs(float power) {
  if (SlingshotModel* model = slingshotModel.get()) model->MoveBow(power);
}

void SlingshotManager::OnReleaseHoldPowerSubs(float power) {
  if (SlingshotModel* model = slingshotModel.get()) model->ReleaseBow();
  ShootProjectile(power);
}

void SlingshotManager::ShootProjectile(float powerPercent) {
  NotificationManager* toasts = NotificationManager::instance.get();
  PlayerDataManager* data = playerDataManager.get();
  // Both checks come before anything is spent, so a refused shot costs no stone and no durability.
  if (ammoAmount <= 0) {
    if (toasts) toasts->AddWarningToQueue("Kehabisan Batu Peluru");
    return;
  }
  // Missing player data refuses the shot as well, which is why data is used without a check
  // further down.
  if (!data || !data->IsSlingshotUseable()) {
    if (toasts) toasts->AddWarningToQueue("Kehabisan Energi Slingshot");
    return;
  }
  damage.amount =
      SlingshotDamage(rangeDamagePercentageSlingshot, powerPercent, BaseDamageByLevel() + AddBonusDamageSkin());

  eng::GameObject* spawn = projectileSpawnPoint.get();
  const eng::Vec3 from = spawn ? spawn->transform().position() : transform().position();
  eng::Vec3 direction{0, 0, 0};
  if (eng::Camera* cam = eng::Camera::main()) {
    const eng::Vec3 centre(static_cast<float>(cam->pixelWidth() / 2), static_cast<float>(cam->pixelHeight() / 2),
                           cam->nearClipPlane);
    // The aim point lies 10 units beyond the near plane at the screen centre. Aiming from the
    // spawn point towards it corrects for a spawn point that sits beside the camera.
    const eng::Vec3 aim = cam->ScreenToWorldPoint(centre) + cam->transform().forward() * 10.0f;
    const eng::Vec3 d = aim - from;
    const float length = glm::length(d);
    // Too short a vector can't be normalised; direction then stays zero, as it does without a
    // camera, and the stone gets no push.
    if (length > 1e-5f) direction = d / length;
  }

  if (!slingshotProjectile.empty()) {
    eng::GameObject* stone = eng::Instantiate(slingshotProjectile, from, eng::Quat(1, 0, 0, 0));
    if (stone) {
      if (auto* projectile = stone->GetComponent<SlingshotProjectile>()) projectile->Set(damage);
      // With the default range 10 to 70, half power gives 40.
      const float impulse =
          projectileForcePowerRange.x + (projectileForcePowerRange.y - projectileForcePowerRange.x) * powerPercent;
      if (auto* body = stone->GetComponent<eng::Rigidbody>())
        body->AddForce(direction * impulse, eng::ForceMode::Impulse);
    }
  }
  DecreaseAmmo(1);
  data->DecreaseSlingshotHealth(1);
  SetHealth();
}

void SlingshotManager::SetAmmo() {
  const InventoryManager* bag = inventoryManager.get();
  ammoAmount = bag ? bag->GetItemAmount(ammoData.get()) : 0;
}

void SlingshotManager::DecreaseAmmo(int amount) {
  if (InventoryManager* bag = inventoryManager.get()) bag->DecreaseItem(ammoData.get(), amount);
  SetAmmo();
}

void SlingshotManager::SetHealth() {
  const PlayerDataManager* data = playerDataManager.get();
  UISlingshotPower* hud = uiSlingShotPower.get();
  if (data && hud) hud->SetSlingshotHealth(data->slingshotCurrentHealth, data->slingshotMaxHealth);
}

void SlingshotManager::SetSkinModel(const SkinOwned* record) {
  // A null record, or a skin of another kind, gives null here and leaves the present model and
  // bonus alone.
  const auto* skin = dynamic_cast<const SkinDataSO_Slingshot*>(record ? record->skinData.get() : nullptr);
  if (!skin) return;
  eng::GameObject* parent = skinModelParent.get();
  eng::GameObject* pouchParent = skinModelTempatBatuParent.get();
  for (eng::GameObject* p : {parent, pouchParent}) {
    if (!p) continue;
    // Works on a copy of the child list, so destroying children can't disturb the loop.
    const std::vector<eng::Transform*> children = p->transform().children();
    for (eng::Transform* child : children) eng::Destroy(child->gameObject());
  }
  if (parent && !skin->prefabSkin.empty()) {
    if (eng::GameObject* model = eng::Instantiate(skin->prefabSkin, &parent->transform())) {
      const std::vector<eng::Transform*> parts = model->transform().children();
      // The second child of the skin prefab, index 1, is moved under the pouch parent; a prefab
      // with fewer parts stays whole.
      if (pouchParent && parts.size() > 1) {
        eng::Transform* pouch = parts[1];
        // Changing the parent can change the rotation, so it is saved first and put back; the
        // position is reset to the new parent's origin.
        const eng::Quat rotation = pouch->rotation();
        pouch->SetParent(&pouchParent->transform());
        pouch->SetRotation(rotation);
        pouch->SetLocalPosition({0, 0, 0});
      }
    }
  }
  currentSkinEquiped = skin;
}
