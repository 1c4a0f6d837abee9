/*
 * Keeps what a skill needs between cooldown, try and action. Set derives the limits from the skill
 * data and the dino, Update runs the cooldown, and the two events report its end and a successful
 * try. The skill data is held by plain pointer, so it must outlive the item.
 */
#pragma once
// One skill of one dino: its cooldown, its firing tries (chance, health
// window, an enemy in range) and its action while it runs.
#include "core/data/DinoSkillSO.h"
#include "engine/runtime/Runtime.h"

class DinoBase;
class DinoSkill;
class DinoSkillState;

class SkillItem : public eng::Component {
 public:
  eng::Handle<DinoBase> dinoBase;
  float chanceCheckingInterval = 1;
  const DinoSkillSO* data = nullptr;
  float cooldown = 0;
  // Health points, not shares, worked out in Set: a later change of the dino's maximum health does
  // not move them until Set runs again.
  int requirementMinHealth = 0;
  int requirementMaxHealth = 0;
  float radiusSkillTrigger = 0;
  float chanceSkillSuccess = 0;
  bool hasSet = false;
  float currentCooldown = 0;
  bool cdReady = false;
  float currentChance = 0;
  eng::Handle<eng::GameObject> skillTarget;
  eng::Event<> OnCooldownFinish;
  eng::Event<SkillItem*> OnRunSkill;
  eng::Handle<DinoSkillState> currentSkillState;

  const DinoSkillSO* GetSkillData() const { return data; }
  eng::GameObject* GetSkillTarget() const { return skillTarget.get(); }

  void Set(const DinoSkillSO* skill, DinoBase* dino, float chance);
  void CooldownFinish();
  void UpdateCooldown();
  void StartCooldown();
  bool SkillRequirementMet() const;
  // Not const, unlike the health test, because success stores the nearest enemy in skillTarget.
  bool SkillRangeMet();
  void DoingSkill();
  void SkillFinish();

  void Start() override;
  void Update() override;
  static void Reflect(eng::FieldList<SkillItem>& f);

 private:
  eng::Routine CheckingRequirement();
  DinoSkill* Runner() const;
};
