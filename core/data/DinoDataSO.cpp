#include "core/data/DinoDataSO.h"

#include "core/data/AssetChecks.h"

using asset_checks::Require;
using asset_checks::RequireEnum;

std::string DinoDataSO::GetDinoDietString() const {
  // An installed source takes precedence over the enum's own names.
  if (dietNameSource) return dietNameSource(dinoFeedType);
  // Every value other than Karnivore takes index 0, so the index stays within 0 and 1 even for an
  // unexpected value.
  return eng::EnumNames<DinoDietType>::names()[dinoFeedType == DinoDietType::Karnivore ? 1 : 0];
}

void DinoDataSO::Validate(eng::LoadContext& ctx) {
  dinoID = id;
  Require(ctx, !dinoName.empty(), "dinoName", "a species needs a display name");
  RequireEnum(ctx, habitat, "habitat");
  RequireEnum(ctx, rarity, "rarity");
  RequireEnum(ctx, dinoFeedType, "dinoFeedType");
  RequireEnum(ctx, type, "type");
  Require(ctx, dinoSize > 0, "dinoSize", "a dino takes at least 1 room in a pen");
  Require(ctx, baseHP > 0, "baseHP", "must be above 0");
  Require(ctx, baseHunger >= 0, "baseHunger", "must not be negative");
  Require(ctx, baseExp > 0, "baseExp", "must be above 0");
  Require(ctx, levelReadyToEvo >= 0, "levelReadyToEvo", "must not be negative");
  // A farm's time per unit is (T - bonus x T) / N: a worker with a bonus of
  // 1 or more would make it zero or negative on every farm skin.
  Require(ctx, habitat == DINO_HABITAT::AQUARIUM || workSpeedBonusPercent < 1.0f, "workSpeedBonusPercent",
          "a land dino's work bonus must stay below 1: on a farm the time per unit would be zero or negative");
  // A pen's gold rate is the skin's rate times the bonus: below 0 the pen's
  // gold would fall and could never be claimed.
  Require(ctx, workSpeedBonusPercent >= 0.0f, "workSpeedBonusPercent",
          "a work bonus must not be negative: a pen's gold would fall below 0");
  // An evolution chain that comes back to a species would evolve forever.
  int steps = 0;
  for (const DinoDataSO* d = evolutionDino.get(); d; d = d->evolutionDino.get()) {
    Require(ctx, d != this && ++steps < 64, "evolutionDino", "the evolution chain loops back to '" + id + "'");
  }
  for (size_t i = 0; i < skills.size(); ++i)
    Require(ctx, static_cast<bool>(skills[i].skillSO), "skills", "entry " + std::to_string(i) + " names no skill");
  auto checkDrops = [&](const std::vector<DropItems>& drops, const char* field) {
    for (size_t i = 0; i < drops.size(); ++i) {
      Require(ctx, static_cast<bool>(drops[i].itemData), field, "entry " + std::to_string(i) + " names no item");
      Require(ctx, drops[i].amountRange.x >= 0 && drops[i].amountRange.x <= drops[i].amountRange.y, field,
              "entry " + std::to_string(i) + ": amountRange needs 0 <= x <= y");
    }
  };
  checkDrops(dropItems, "dropItems");
  checkDrops(butchDropItems, "butchDropItems");
}

// The strings are the keys used in content files, so changing one means changing the documents
// too, while a member can be renamed freely.
void DinoDataSO::Reflect(eng::FieldList<DinoDataSO>& f) {
  f.Field("evolutionDino", &DinoDataSO::evolutionDino)
      .Field("levelReadyToEvo", &DinoDataSO::levelReadyToEvo)
      .Field("dinoName", &DinoDataSO::dinoName)
      .Field("dinoIcon", &DinoDataSO::dinoIcon)
      .Field("nonButchable", &DinoDataSO::nonButchable)
      .Field("habitat", &DinoDataSO::habitat)
      .Field("rarity", &DinoDataSO::rarity)
      .Field("workSpeedBonusPercent", &DinoDataSO::workSpeedBonusPercent)
      .Field("isRideable", &DinoDataSO::isRideable)
      .Field("speedMultiplierWhileRiding", &DinoDataSO::speedMultiplierWhileRiding)
      .Field("dinoModel", &DinoDataSO::dinoModel)
      .Field("dinoSize", &DinoDataSO::dinoSize)
      .Field("dinoFeedType", &DinoDataSO::dinoFeedType)
      // "type" names the asset's kind in content, so the temperament is
      // written "dinoType" there.
      .Field("dinoType", &DinoDataSO::type)
      .Field("baseHunger", &DinoDataSO::baseHunger)
      .Field("baseExp", &DinoDataSO::baseExp)
      .Field("expExponent", &DinoDataSO::expExponent)
      .Field("healthExponent", &DinoDataSO::healthExponent)
      .Field("hungerExponent", &DinoDataSO::hungerExponent)
      .Field("baseHP", &DinoDataSO::baseHP)
      .Field("baseATK", &DinoDataSO::baseATK)
      .Field("baseDEF", &DinoDataSO::baseDEF)
      .Field("dropItems", &DinoDataSO::dropItems)
      .Field("butchDropItems", &DinoDataSO::butchDropItems)
      .Field("skills", &DinoDataSO::skills);
}
