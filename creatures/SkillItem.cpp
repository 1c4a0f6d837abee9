/*
 * Takes one dino skill through a repeating cycle of cooldown, waiting for a good moment, and
 * action. Set loads the numbers, Update counts the cooldown down, and its end raises
 * OnCooldownFinish, which starts a coroutine that polls chance, health and range. Once all three
 * pass, the coroutine raises OnRunSkill and ends without running the skill itself. DoingSkill then
 * builds the action object, and SkillFinish removes it and starts the next countdown.
 */
#include "creatures/SkillItem.h"

#include <cmath>
#include <limits>

#include "creatures/DinoAI.h"
#include "creatures/DinoBase.h"
#include "creatures/DinoSkill.h"
#include "creatures/DinoSkillState.h"
#include "creatures/HealthClass.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void SkillItem::Reflect(eng::FieldList<SkillItem>& f) {
  f.Field("chanceCheckingInterval", &SkillItem::chanceCheckingInterval);
}

void SkillItem::Start() {
  // The countdown reaches CooldownFinish only through this event, so no polling begins without
  // this subscription.
  OnCooldownFinish.Subscribe([this] { CooldownFinish(); }, this);
}

void SkillItem::Update() { UpdateCooldown(); }

DinoSkill* SkillItem::Runner() const {
  DinoBase* body = dinoBase.get();
  return body ? body->GetComponent<DinoSkill>() : nullptr;
}

void SkillItem::Set(const DinoSkillSO* skill, DinoBase* dino, float chance) {
  dinoBase = dino;
  data = skill;
  chanceSkillSuccess = chance;
  cooldown = currentCooldown = skill ? skill->cooldownDuration : 0;
  const HealthClass* health = dino ? dino->health.get() : nullptr;
  const float maxHealth = health ? static_cast<float>(health->maxHealth) : 0;
  if (skill) {
    // The range is held as fractions of maximum health: with maxHealth 250 and a range of 0.2 to
    // 0.5 the bounds become 50 and 125. They are worked out once, so a later change of maxHealth
    // does not move them until Set runs again.
    requirementMinHealth = static_cast<int>(std::nearbyint(skill->healthRangePercent.x * maxHealth));
    requirementMaxHealth = static_cast<int>(std::nearbyint(skill->healthRangePercent.y * maxHealth));
    radiusSkillTrigger = skill->rangeActivation();
  }
  hasSet = true;
}

void SkillItem::UpdateCooldown() {
  // A cooldown resting at 0 stops here, which keeps OnCooldownFinish to one call per countdown.
  if (!hasSet || currentCooldown <= 0) return;
  currentCooldown -= eng::Time::deltaTime();
  // A cooldown that lands exactly on 0 is over too: left at 0 it would
  // never be counted down again, and the skill would never fire again.
  if (currentCooldown <= 0) {
    currentCooldown = 0;
    OnCooldownFinish.Invoke();
  }
}

void SkillItem::StartCooldown() {
  cdReady = false;
  currentCooldown = cooldown;
}

void SkillItem::CooldownFinish() {
  cdReady = true;
  StartCoroutine(CheckingRequirement());
}

eng::Routine SkillItem::CheckingRequirement() {
  for (;;) {
    DinoSkill* runner = Runner();
    if (runner && runner->IsAbleToRunSkill()) {
      currentChance = eng::Random::Value();
      // Each pass draws a new number, so the chance applies per check: 0.25 with a check every 0.5
      // s succeeds about once in 2 s while the other conditions hold. Range comes last, so the
      // physics query runs only after the cheaper tests pass.
      if (currentChance <= chanceSkillSuccess && SkillRequirementMet() && SkillRangeMet()) {
        OnRunSkill.Invoke(this);
        co_return;
      }
    }
    co_await eng::WaitForSeconds{chanceCheckingInterval};
  }
}

bool SkillItem::SkillRequirementMet() const {
  const DinoBase* body = dinoBase.get();
  const HealthClass* health = body ? body->health.get() : nullptr;
  if (!health) return false;
  // Both bounds count as inside: with 50 and 125, a health of 125 passes and 130 does not.
  return requirementMinHealth <= health->currentHealth && health->currentHealth <= requirementMaxHealth;
}

bool SkillItem::SkillRangeMet() {
  const DinoBase* self = dinoBase.get();
  if (!self) return false;
  const DINO_TEAM team = self->GetDinoTeam();
  const eng::Vec3 centre = transform().position();
  eng::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (eng::Collider* c : eng::Physics::OverlapSphere(centre, radiusSkillTrigger)) {
    eng::GameObject* go = c->gameObject();
    const DinoBody* other = go->GetComponent<DinoBody>();
    bool candidate = other && other->GetDinoTeam() != team;
    if (team == DINO_TEAM::ENEMY && go->CompareTag("Player")) candidate = true;
    if (!candidate) continue;
    const float d = eng::Distance(go->transform().position(), centre);
    // Starting from infinity lets the first candidate win, and the strict comparison keeps the
    // earlier of two at equal distance. Distance is taken to the object's position, not to the
    // surface of its collider.
    if (d < bestDistance) {
      bestDistance = d;
      best = go;
    }
  }
  if (!best) return false;
  skillTarget = best;
  return true;
}

void SkillItem::DoingSkill() {
  if (!data || data->skillAction.empty()) return;
  eng::GameObject* go = eng::Instantiate(data->skillAction, &transform());
  DinoSkillState* action = go ? go->GetComponent<DinoSkillState>() : nullptr;
  if (!action) {
    if (go) eng::Destroy(go);
    return;
  }
  // Stored before the action starts, so that SkillFinish can find it even if the action ends
  // within StartActionSkill.
  currentSkillState = action;
  action->Set(Runner());
  action->StartActionSkill();
}

void SkillItem::SkillFinish() {
  // An action object that is already gone leaves the handle empty; the cooldown restarts all the
  // same.
  if (DinoSkillState* action = currentSkillState.get()) eng::Destroy(action->gameObject());
  currentSkillState = nullptr;
  cdReady = false;
  currentCooldown = cooldown;
}
