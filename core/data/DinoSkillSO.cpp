/*
 * Reads a skill's activation radius out of its action template and checks the authored timings and
 * health window at load.
 */
#include "core/data/DinoSkillSO.h"

#include "core/data/AssetChecks.h"
#include "engine/runtime/Scene.h"

using asset_checks::Require;

float DinoSkillSO::rangeActivation() const {
  if (skillAction.empty()) return 0;
  try {
    const eng::Json& doc = eng::Templates::Get(skillAction.key);
    if (!doc.contains("components") || !doc["components"].is_array()) return 0;
    // The first component with a numeric radius wins; one holding text there is passed over.
    // Components with no radius, then 4, then 9 give 4.
    for (const auto& c : doc["components"]) {
      auto it = c.find("radiusRangeCheckActivation");
      if (it != c.end() && it->is_number()) return it->get<float>();
    }
  } catch (const eng::ContentError&) {
  }
  // Also reached after a ContentError, which is swallowed above, so a template that fails that way
  // reads the same as one without a radius.
  return 0;
}

void DinoSkillSO::Validate(eng::LoadContext& ctx) {
  Require(ctx, !skillName.empty(), "skillName", "a skill needs a name");
  Require(ctx, cooldownDuration >= 0, "cooldownDuration", "must not be negative");
  Require(ctx, skillTimeDuration >= 0, "skillTimeDuration", "must not be negative");
  Require(ctx, skillDelayToAction >= 0, "skillDelayToAction", "must not be negative");
  // Equal ends pass, so the default (0, 0) is accepted, while (0.5, 0.2) fails.
  Require(ctx, healthRangePercent.x <= healthRangePercent.y, "healthRangePercent", "x must not exceed y");
}

void DinoSkillSO::Reflect(eng::FieldList<DinoSkillSO>& f) {
  f.Field("skillName", &DinoSkillSO::skillName)
      .Field("cooldownDuration", &DinoSkillSO::cooldownDuration)
      .Field("healthRangePercent", &DinoSkillSO::healthRangePercent)
      .Field("animationClip", &DinoSkillSO::animationClip)
      .Field("skillTimeDuration", &DinoSkillSO::skillTimeDuration)
      .Field("skillDelayToAction", &DinoSkillSO::skillDelayToAction)
      .Field("skillAction", &DinoSkillSO::skillAction);
}
