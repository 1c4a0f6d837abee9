/*
 * Checks an achievement's authored fields at load time and picks the icon that suits its goal. The
 * goal kind drives both: it decides which references Validate insists on and where
 * GetAchievementIcon looks, which may be the dino database, the referenced species or item, or the
 * installed manager source. An icon that cannot be found comes back as an empty string.
 */
#include "core/data/AchievementDataSO.h"

#include "core/data/AssetChecks.h"
#include "core/databases/DinoDatabase.h"

using asset_checks::Require;
using asset_checks::RequireEnum;

// Declared by hand rather than through a header, so the signature must stay in step with the
// definition or linking fails.
void RequireReward(eng::LoadContext& ctx, const RewardData& r, const char* field);

std::string AchievementDataSO::GetAchievementIcon() const {
  // May be null when no database exists; the any-dino goals then give an empty icon.
  DinoDatabase* db = DinoDatabase::instance.get();
  switch (achievementToDo) {
    case ACHIEVEMENT_TODO::KILL_ANY_DINO:
      return db ? db->iconKillDino : std::string();
    case ACHIEVEMENT_TODO::CAPTURE_ANY_DINO:
      return db ? db->iconCaptureDino : std::string();
    case ACHIEVEMENT_TODO::KILL_SPECIFIC_DINO:
    case ACHIEVEMENT_TODO::CAPTURE_SPECIFIC_DINO:
      return dinoData ? dinoData->dinoIcon : std::string();
    case ACHIEVEMENT_TODO::PLAYER_LEVELUP:
    case ACHIEVEMENT_TODO::SLINGSHOT_LEVELUP:
    case ACHIEVEMENT_TODO::LASSSO_LEVELUP:
      // Level-up goals have no icon from here.
      return {};
    case ACHIEVEMENT_TODO::UNLOCK_KANDANG_TOTAL:
    case ACHIEVEMENT_TODO::UNLOCK_FARM_TOTAL:
    case ACHIEVEMENT_TODO::BUY_DINO_TOTAL:
    case ACHIEVEMENT_TODO::EARN_GOLD_TOTAL:
    case ACHIEVEMENT_TODO::EARN_DIAMOND_TOTAL:
    case ACHIEVEMENT_TODO::BUTCH_DINO_TOTAL:
      // Tested first because calling an empty std::function throws.
      return managerIconSource ? managerIconSource(achievementToDo) : std::string();
    case ACHIEVEMENT_TODO::COLLECT_ITEMS_TOTAL:
      return itemData ? itemData->itemIcon : std::string();
  }
  // Reached only when the goal holds a value outside the cases above.
  return {};
}

void AchievementDataSO::Validate(eng::LoadContext& ctx) {
  // Copied from the asset's id, which is why Reflect does not list it as a content field.
  achievementID = id;
  RequireEnum(ctx, achievementToDo, "achievementToDo");
  asset_checks::RequireLocalized(ctx, achievementNames, "achievementNames");
  for (size_t i = 0; i < requirements.size(); ++i) {
    Require(ctx, static_cast<bool>(requirements[i]), "requirements", "entry " + std::to_string(i) + " is empty");
    Require(ctx, requirements[i].get() != this, "requirements", "an achievement cannot require itself");
  }
  // The references are required only for goals that use them, so a KILL_ANY_DINO achievement may
  // leave both empty.
  if (specificDino()) Require(ctx, static_cast<bool>(dinoData), "dinoData", "a specific-dino goal needs its species");
  if (specificItem()) Require(ctx, static_cast<bool>(itemData), "itemData", "an item goal needs its item");
  Require(ctx, amount > 0, "amount", "the goal amount must be above 0");
  RequireReward(ctx, reward, "reward");
}

void AchievementDataSO::Reflect(eng::FieldList<AchievementDataSO>& f) {
  f.Field("achievementNames", &AchievementDataSO::achievementNames)
      .Field("requirements", &AchievementDataSO::requirements)
      .Field("achievementToDo", &AchievementDataSO::achievementToDo)
      .Field("dinoData", &AchievementDataSO::dinoData)
      .Field("itemData", &AchievementDataSO::itemData)
      .Field("amount", &AchievementDataSO::amount)
      .Field("reward", &AchievementDataSO::reward);
}
