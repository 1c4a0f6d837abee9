#pragma once
// One dino skill: timing, health window and the template of its action.
#include <string>

#include "engine/runtime/Assets.h"
#include "engine/runtime/Math.h"

class DinoSkillSO : public eng::Asset {
 public:
  std::string skillName;
  float cooldownDuration = 0;
  // No health window until authored: (0, 0) lets a skill run only at 0 health.
  eng::Vec2 healthRangePercent{0, 0};
  std::string animationClip;
  float skillTimeDuration = 0;
  float skillDelayToAction = 0;
  // Template whose root carries the skill's action component.
  eng::TemplateRef skillAction;

  // The action component's activation radius ("radiusRangeCheckActivation"
  // on the action template), 0 when the template sets none.
  float rangeActivation() const;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<DinoSkillSO>& f);
};

// A skill of a species with the chance handed to it.
struct DinoSkillData {
  eng::AssetRef<DinoSkillSO> skillSO;
  float skillChance = 0;

  static void Reflect(eng::FieldList<DinoSkillData>& f) {
    f.Field("skillSO", &DinoSkillData::skillSO).Field("skillChance", &DinoSkillData::skillChance);
  }
};
