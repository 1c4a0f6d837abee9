/*
 * Runs a skill's action in two stages: a shared delay, then the part that differs by skill. Set
 * must come before StartActionSkill, because it copies the target, the body and the delay from the
 * runner. StartActionSkill starts the Do coroutine, which waits, turning to the target if asked,
 * and then calls the virtual DoingSkill. The subclasses all take their damage from
 * damageContinuous.
 */
#include "creatures/DinoSkillState.h"

#include "core/helpers/GetPositionClass.h"
#include "creatures/ApplyDamageClass.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoBase.h"
#include "creatures/DinoSkill.h"
#include "creatures/ProjectileBase.h"
#include "creatures/SkillItem.h"
#include "engine/tween/Tween.h"

void DinoSkillState::Reflect(eng::FieldList<DinoSkillState>& f) {
  f.Field("hasToFacingTarget", &DinoSkillState::hasToFacingTarget)
      .Field("radiusRangeCheckActivation", &DinoSkillState::radiusRangeCheckActivation)
      .Field("damageContinuous", &DinoSkillState::damageContinuous);
}

void DinoSkill_DealingContinousDamage::Reflect(eng::FieldList<DinoSkill_DealingContinousDamage>& f) {
  f.Inherit<DinoSkillState>();
}

void DinoSkill_MoveToTarget::Reflect(eng::FieldList<DinoSkill_MoveToTarget>& f) {
  f.Inherit<DinoSkillState>().Field("moveSpeed", &DinoSkill_MoveToTarget::moveSpeed);
}

void DinoSkill_SpawnProjectile::Reflect(eng::FieldList<DinoSkill_SpawnProjectile>& f) {
  f.Inherit<DinoSkillState>()
      .Field("prefabProjectile", &DinoSkill_SpawnProjectile::prefabProjectile)
      .Field("spawnPosition", &DinoSkill_SpawnProjectile::spawnPosition);
}

void DinoSkillState::Set(DinoSkill* runner) {
  dinoSkill = runner;
  if (!runner) return;
  targetSkill = runner->targetSkill;
  dinoBase = runner->GetComponent<DinoBase>();
  SkillItem* running = runner->GetCurrentRunningSkill();
  // The delay comes from the skill the runner holds as running at this moment, so that must be set
  // before this call; otherwise the delay is 0.
  delayTime = running && running->data ? running->data->skillDelayToAction : 0;
  damageContinuous.damageClass.damageSource = runner->gameObject();
}

void DinoSkillState::StartActionSkill() { StartCoroutine(Do()); }

eng::Routine DinoSkillState::Do() {
  if (!hasToFacingTarget) {
    co_await eng::WaitForSeconds{delayTime};
  } else {
    float elapsed = 0;
    // The target is looked up again each frame, so the turn follows a moving one, and the delay
    // still runs out if it disappears. A delay of 0 skips the loop and acts without turning.
    while (elapsed < delayTime) {
      eng::GameObject* target = targetSkill.get();
      DinoBase* body = dinoBase.get();
      if (!target) {
        eng::Log::DebugWarning("Target transform not assigned!");
      } else if (body) {
        eng::Transform& t = body->transform();
        const eng::Vec3 to = target->transform().position() - t.position();
        // A direction of almost no length cannot be normalized, so the rotation stays as it is
        // that frame. Otherwise the turn starts from the current rotation: halfway through the
        // delay, a frame closes half of the angle still left.
        if (glm::length(to) > 1e-5f)
          t.SetRotation(glm::slerp(t.rotation(), eng::LookRotation(glm::normalize(to)), elapsed / delayTime));
      }
      co_await eng::NextFrame{};
      elapsed += eng::Time::deltaTime();
    }
  }
  DoingSkill();
}

void DinoSkill_DealingContinousDamage::DoingSkill() {
  if (DinoBase* body = dinoBase.get()) damageContinuous.damageClass.damageSource = body->gameObject();
  ApplyDamageClass::ApplyDamageContinuous(gameObject(), damageContinuous);
}

void DinoSkill_MoveToTarget::DoingSkill() {
  DinoBase* body = dinoBase.get();
  eng::GameObject* target = targetSkill.get();
  if (body && target) {
    const eng::Vec3 at = target->transform().position();
    // Takes the target's x and z but keeps the body's own height, so the dash stays level.
    const eng::Vec3 to(at.x, body->transform().position().y, at.z);
    // With SetSpeedBased, moveSpeed is a speed and not a duration: 20 units at 10 take 2 seconds.
    // The destination is fixed now and does not follow the target.
    eng::Tween::Move(body->transform(), to, moveSpeed).SetSpeedBased();
  }
  // Damage starts along with the dash, not after it, and also when there is no target to dash to.
  ApplyDamageClass::ApplyDamageContinuous(gameObject(), damageContinuous);
}

void DinoSkill_SpawnProjectile::DoingSkill() {
  DinoBase* body = dinoBase.get();
  if (!body || prefabProjectile.empty()) return;
  damageContinuous.damageClass.damageSource = body->gameObject();
  const DinoAI* ai = body->dinoAI.get();
  const DINO_TEAM team = ai ? ai->team : body->GetDinoTeam();
  eng::GameObject* target = targetSkill.get();
  for (const auto& spawn : spawnPosition) {
    eng::GameObject* at = spawn.get();
    // An empty spawn position is skipped and the others still fire.
    if (!at) continue;
    const eng::Vec3 from = at->transform().position();
    eng::GameObject* go = eng::Instantiate(prefabProjectile, from, eng::Quat(1, 0, 0, 0));
    ProjectileBase* shot = go ? go->GetComponent<ProjectileBase>() : nullptr;
    if (!shot) continue;
    // Damage and team are set before Launch, so the projectile has both when it starts. A dino
    // target is then aimed at by its center, and any other by its transform position.
    shot->SetDamage(damageContinuous.damageClass, team);
    eng::Vec3 aim = from;
    if (target)
      aim = target->GetComponent<DinoBase>() ? GetPositionClass::GetCenterDinoPosition(target)
                                             : target->transform().position();
    shot->Launch(aim, from);
  }
}
