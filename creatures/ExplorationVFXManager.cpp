/*
 * Shows a number for each damage report from ApplyDamageClass and plays the bones effect on
 * request. The damage event is static and its handler captures this object, so OnDestroy must
 * unsubscribe or a later hit would call into a destroyed manager.
 */
#include "creatures/ExplorationVFXManager.h"

#include "creatures/ApplyDamageClass.h"
#include "engine/render/DamageNumber.h"

void ExplorationVFXManager::Awake() { eng::ClaimSceneSingleton(this, instance); }

void ExplorationVFXManager::Start() {
  ApplyDamageClass::OnDamageApplied.Subscribe([this](int amount, eng::Vec3 at) { SpawnDamageNumber(amount, at); },
                                              this);
}

void ExplorationVFXManager::OnDestroy() { ApplyDamageClass::OnDamageApplied.UnsubscribeOwner(this); }

void ExplorationVFXManager::SpawnDamageNumber(int amount, eng::Vec3 position) {
  eng::DamageNumber::Spawn(dmgVfx, position, static_cast<float>(amount));
}

void ExplorationVFXManager::SpawnDinoBonesDead(eng::Vec3 position) {
  if (eng::FeedbackPlayer* fx = onDinoDeadFX.get()) fx->PlayFeedbacks(position, 1);
}
