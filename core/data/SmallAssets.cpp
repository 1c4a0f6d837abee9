// Checks and helpers of the small assets: destinations, NPCs, villager
// names and the tool level tables.
#include "core/data/AssetChecks.h"
#include "core/data/DinoDataSO.h"
#include "core/data/NPCDataSO.h"
#include "core/data/NPCVillagerNameDatabase.h"
#include "core/data/ScenePortalSO.h"
#include "core/data/ToolLevelTables.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"

using asset_checks::Require;
using asset_checks::RequireEnum;

// Looks for the scene's file at load, so that a mistyped sceneName shows up here and not when the
// player travels. The empty name is tested first to give it a message of its own.
void ScenePortalSO::Validate(eng::LoadContext& ctx) {
  Require(ctx, !sceneName.empty(), "sceneName", "a destination needs a scene name");
  std::string whyNot;
  Require(ctx, !eng::SceneManager::FindSceneFile(sceneName, &whyNot).empty(), "sceneName",
          eng::SceneManager::NoSceneMessage(sceneName, whyNot));
  // 0 makes a destination free to enter.
  Require(ctx, energyCost >= 0, "energyCost", "must not be negative");
}

void ScenePortalSO::Reflect(eng::FieldList<ScenePortalSO>& f) {
  f.Field("isNeedToChooseDinoAssist", &ScenePortalSO::isNeedToChooseDinoAssist)
      .Field("sceneName", &ScenePortalSO::sceneName)
      .Field("sceneNameLocalize", &ScenePortalSO::sceneNameLocalize)
      .Field("energyCost", &ScenePortalSO::energyCost)
      .Field("previewScene", &ScenePortalSO::previewScene)
      .Field("dinoRequirementToUnlock", &ScenePortalSO::dinoRequirementToUnlock);
}

// npcIcon may stay empty; a dialogue quest with this NPC then gets an empty icon from
// GetQuestIcon.
void NPCDataSO::Validate(eng::LoadContext& ctx) { Require(ctx, !npcName.empty(), "npcName", "an NPC needs a name"); }

std::string NPCVillagerNameDatabase::GetRandomName() const {
  // Without this test an empty list would be indexed at 0, which is undefined.
  if (npcName.empty()) return {};
  // The upper bound is the size itself, so this relies on Range leaving its integer maximum out:
  // three names must draw 0, 1 or 2.
  return npcName[eng::Random::Range(0, static_cast<int>(npcName.size()))];
}

void NPCVillagerNameDatabase::Validate(eng::LoadContext& ctx) {
  Require(ctx, !npcName.empty(), "npcName", "the name list is empty");
  // A blank entry would be drawn like the others and leave a villager without a name.
  for (size_t i = 0; i < npcName.size(); ++i)
    Require(ctx, !npcName[i].empty(), "npcName", "entry " + std::to_string(i) + " is empty");
}

namespace {
// A template because the lasso and the slingshot have different stats types; only the number of
// stats is used here, so their members are checked by the callers. Three prices lead from level 0
// to level 3 and need four stats, and an empty price list still needs one, for level 0.
template <class Stats>
void CheckLevelTable(eng::LoadContext& ctx, const std::vector<Cost>& costs, const std::vector<Stats>& stats,
                     const char* statsField) {
  // Every level from 0 to the top one needs its stats, and a stats entry
  // past the last price is a level nobody can buy: the tool panel would show
  // a next level the transaction manager refuses.
  Require(ctx, stats.size() == costs.size() + 1, statsField,
          std::to_string(costs.size()) + " level-up prices need " + std::to_string(costs.size() + 1) +
              " levels of stats, got " + std::to_string(stats.size()));
  for (size_t i = 0; i < costs.size(); ++i) {
    RequireEnum(ctx, costs[i].currencyType, "levelUpCost");
    // A free level-up, priced 0, is allowed.
    Require(ctx, costs[i].amount >= 0, "levelUpCost", "entry " + std::to_string(i) + " is negative");
  }
}
}  // namespace

void LassoDataSO::Validate(eng::LoadContext& ctx) {
  // Sizes are settled first, then the values; the capture percentage itself is not checked.
  CheckLevelTable(ctx, levelUpCost, statEachLevel, "statEachLevel");
  for (size_t i = 0; i < statEachLevel.size(); ++i)
    Require(ctx, statEachLevel[i].maxLassoHealth > 0, "statEachLevel",
            "level " + std::to_string(i) + " needs a durability above 0");
}

void SlingshotDataSO::Validate(eng::LoadContext& ctx) {
  // Same rules as for the lasso, under the slingshot's own field names; baseDamage is not checked.
  CheckLevelTable(ctx, levelUpCost, statsEachLevel, "statsEachLevel");
  for (size_t i = 0; i < statsEachLevel.size(); ++i)
    Require(ctx, statsEachLevel[i].maxSlingshotHealth > 0, "statsEachLevel",
            "level " + std::to_string(i) + " needs a durability above 0");
}
