/*
 * Selects the bodies a hit may reach, passes the hit to DamageClass::ApplyDamage and raises
 * OnDamageApplied when that returns true. Area hits first turn an overlap query into a list
 * through SendDamageToTargetArea, then use the single-target Apply. The team rule sits in that
 * query alone: a direct Apply, on a body or a pen dino, checks no team. Continuous damage is
 * handed to a component on an object of its own.
 */
#include "creatures/ApplyDamageClass.h"

#include <algorithm>
#include <unordered_set>

#include "creatures/DamageBodies.h"
#include "creatures/HealthClass.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

// The area's team rule: a dino hits dinos of the other team and, when it is
// an enemy, the player; anything that is not a dino hits enemy dinos and the
// player.
bool IsTarget(const eng::GameObject* target, const eng::GameObject* source) {
  // A missing source and a source without a DinoBody are treated alike, as not a dino.
  const DinoBody* sourceDino = source ? source->GetComponent<DinoBody>() : nullptr;
  if (const DinoBody* dino = target->GetComponent<DinoBody>()) {
    if (sourceDino) return sourceDino->GetDinoTeam() != dino->GetDinoTeam();
    return dino->GetDinoTeam() == DINO_TEAM::ENEMY;
  }
  if (target->GetComponent<PlayerBody>()) return !sourceDino || sourceDino->GetDinoTeam() == DINO_TEAM::ENEMY;
  return false;
}

}  // namespace

void ApplyDamageClass::Apply(const DamageClass& dmg, HealthClass* target) {
  // Null targets are skipped here, so the list overload may contain them.
  if (!target) return;
  if (DamageClass::ApplyDamage(dmg, target)) OnDamageApplied.Invoke(dmg.amount, target->transform().position());
}

void ApplyDamageClass::Apply(const DamageClass& dmg, const std::vector<HealthClass*>& targets) {
  for (HealthClass* target : targets) Apply(dmg, target);
}

void ApplyDamageClass::Apply(const DamageClass& dmg, OwnedDino& dino, eng::Vec3 dinoPosition) {
  if (!DamageClass::ApplyDamage(dmg, dino)) return;
  eng::GameObject* source = dmg.damageSource.get();
  OnDamageApplied.Invoke(dmg.amount, source ? source->transform().position() : dinoPosition);
}

std::vector<HealthClass*> ApplyDamageClass::SendDamageToTargetArea(const HitBoxArea* area, const DamageClass& dmg) {
  std::vector<HealthClass*> out;
  if (!area) return out;
  eng::Vec3 center = area->transform().position();
  // The box query gets half of boxSize, so a side of 4 reaches 2 each way from the center, while
  // the radius is passed as it is.
  std::vector<eng::Collider*> found = area->areaType == HitBoxArea::AREA_TYPE::SPHERE
                                          ? eng::Physics::OverlapSphere(center, area->radiusSize)
                                          : eng::Physics::OverlapBox(center, area->boxSize * 0.5f);
  const eng::GameObject* source = dmg.damageSource.get();
  std::unordered_set<const HealthClass*> listed;
  for (eng::Collider* collider : found) {
    eng::GameObject* body = collider->gameObject();
    // Health and team are looked up on the collider's own object, so a collider on a child object
    // without a HealthClass adds nothing.
    HealthClass* health = body->GetComponent<HealthClass>();
    if (!health || !IsTarget(body, source)) continue;
    // A body with several colliders in the area is still one body.
    if (listed.insert(health).second) out.push_back(health);
  }
  return out;
}

void ApplyDamageClass::ApplyDamageArea(const HitBoxArea* area, const DamageClass& dmg) {
  // The whole list is gathered before the first hit is applied.
  Apply(dmg, SendDamageToTargetArea(area, dmg));
}

HealthClass* ApplyDamageClass::ApplyDamageArea(const std::vector<eng::Handle<HealthClass>>& hitted,
                                               const HitBoxArea* area, const DamageClass& dmg) {
  for (HealthClass* target : SendDamageToTargetArea(area, dmg)) {
    // Listed targets are not null, so a handle that yields null excludes nobody.
    bool already = std::any_of(hitted.begin(), hitted.end(), [&](const auto& h) { return h.get() == target; });
    if (already) continue;
    Apply(dmg, target);
    // Returned even when the hit changed no health. If the area holds A and B and `hitted` holds
    // A, B is hit; once `hitted` holds both, the result is null. Adding the returned body to
    // `hitted` is up to the caller.
    return target;
  }
  return nullptr;
}

DamageContinuousDealer* ApplyDamageClass::ApplyDamageContinuous(eng::GameObject* dealer,
                                                                const ContinuousDamageStruct& damage) {
  // Each call creates a separate object, so several continuous damages can run side by side.
  eng::GameObject* go = eng::World::Current().CreateGameObject("Damage Continuous Delaer");
  auto* dealerComponent = go->AddComponent<DamageContinuousDealer>();
  dealerComponent->ApplyDamage(dealer, damage);
  return dealerComponent;
}
