#pragma once
// A running skill's action, made from the skill's action template: after
// the skill's delay (turning to the target first when asked) it does its
// part: area damage, a dash, or projectiles.
#include "creatures/DamageContinuousDealer.h"
#include "engine/runtime/Runtime.h"

class DinoBase;
class DinoSkill;
class ProjectileBase;

class DinoSkillState : public eng::Component {
 public:
  eng::Handle<DinoBase> dinoBase;
  eng::Handle<DinoSkill> dinoSkill;
  eng::Handle<eng::GameObject> targetSkill;
  float delayTime = 0;
  bool hasToFacingTarget = false;
  float radiusRangeCheckActivation = 0;
  ContinuousDamageStruct damageContinuous;

  void Set(DinoSkill* runner);
  void StartActionSkill();
  virtual void DoingSkill() {}

  static void Reflect(eng::FieldList<DinoSkillState>& f);

 private:
  eng::Routine Do();
};

// Hurts every enemy in its area for the damage span.
class DinoSkill_DealingContinousDamage : public DinoSkillState {
 public:
  void DoingSkill() override;
  static void Reflect(eng::FieldList<DinoSkill_DealingContinousDamage>& f);
};

// Dashes to the target at its speed, hurting what it meets.
class DinoSkill_MoveToTarget : public DinoSkillState {
 public:
  float moveSpeed = 10;
  void DoingSkill() override;
  static void Reflect(eng::FieldList<DinoSkill_MoveToTarget>& f);
};

// Launches one projectile from each spawn position at the target.
class DinoSkill_SpawnProjectile : public DinoSkillState {
 public:
  eng::TemplateRef prefabProjectile;
  std::vector<eng::Handle<eng::GameObject>> spawnPosition;
  void DoingSkill() override;
  static void Reflect(eng::FieldList<DinoSkill_SpawnProjectile>& f);
};
