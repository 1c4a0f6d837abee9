/*
 * Defines plain value records for stacks, dinos, progress, buildings and claims, each carrying a
 * string id that outlives the running game. Reflect pairs a stored name with a member pointer: a
 * member may be renamed freely, but a changed string no longer matches what existing saves hold.
 * The records enforce almost nothing themselves. Fields start false, zero or empty, flags and
 * counters are independent of each other, and the owning managers must keep them consistent before
 * a save and link the assets again after a load.
 */
#pragma once
// The records kept in the save store. Reflect lists exactly the stored
// fields, by their stored names and in their stored order; every other
// member is run-time state that the owner rebuilds after a load (asset
// references are re-linked from the stored ids).
#include <string>
#include <vector>

#include "core/data/AchievementDataSO.h"
#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "core/data/QuestDataSO.h"
#include "core/data/SkinDataSO.h"
#include "engine/runtime/Fields.h"

// One inventory stack.
struct ItemDataStatus {
  // Not stored; it is found again through itemID, so an id with no matching asset leaves the stack
  // with nothing to link to.
  eng::AssetRef<ItemData> itemData;
  std::string itemID;
  int amount = 0;
  // Stored explicitly, so a stack's slot does not depend on the order in which stacks are saved. A
  // record that never set it reads as slot 0.
  int slotIndex = 0;

  static void Reflect(eng::FieldList<ItemDataStatus>& f) {
    f.Field("itemID", &ItemDataStatus::itemID)
        .Field("amount", &ItemDataStatus::amount)
        .Field("slotIndex", &ItemDataStatus::slotIndex);
  }
};

// One owned dino.
struct DinoStatus {
  eng::AssetRef<DinoDataSO> data;
  std::string dinoID;
  std::string dinoOwnID;
  std::string playerRenameDino;
  // Nothing here ties these flags together: setting isInShelter, for one, leaves isWorking as it
  // was, so code that moves a dino has to update each flag it affects.
  bool isEverMet = false;
  bool isEverKilled = false;
  bool isHaveTamed = false;
  bool isInShelter = false;
  bool isWorking = false;
  bool isReadyToEvolution = false;
  int level = 0;
  int currentExp = 0;
  float currentHunger = 0;
  int currentHealth = 0;
  // The limits are saved beside the current values, so a loaded dino keeps the ones it was saved
  // with until its owner recomputes them. They start at 0, so a ratio such as currentHealth /
  // maxHealth needs them set first, since integer division by 0 is undefined.
  int maxExp = 0;
  float maxHunger = 0;
  int maxHealth = 0;
  int kandangIndex = 0;

  static void Reflect(eng::FieldList<DinoStatus>& f) {
    f.Field("dinoID", &DinoStatus::dinoID)
        .Field("dinoOwnID", &DinoStatus::dinoOwnID)
        .Field("playerRenameDino", &DinoStatus::playerRenameDino)
        .Field("isEverMet", &DinoStatus::isEverMet)
        .Field("isEverKilled", &DinoStatus::isEverKilled)
        .Field("isHaveTamed", &DinoStatus::isHaveTamed)
        .Field("isInShelter", &DinoStatus::isInShelter)
        .Field("isWorking", &DinoStatus::isWorking)
        .Field("isReadyToEvolution", &DinoStatus::isReadyToEvolution)
        .Field("level", &DinoStatus::level)
        .Field("currentExp", &DinoStatus::currentExp)
        .Field("currentHunger", &DinoStatus::currentHunger)
        .Field("currentHealth", &DinoStatus::currentHealth)
        .Field("maxExp", &DinoStatus::maxExp)
        .Field("maxHunger", &DinoStatus::maxHunger)
        .Field("maxHealth", &DinoStatus::maxHealth)
        .Field("kandangIndex", &DinoStatus::kandangIndex);
  }
};

// Whether a species was ever owned.
struct DinoDexStatus {
  std::string dinoID;
  // Kept apart from DinoStatus, so the mark can stay true after the last dino of the species is
  // gone.
  bool isEverHave = false;

  static void Reflect(eng::FieldList<DinoDexStatus>& f) {
    f.Field("dinoID", &DinoDexStatus::dinoID).Field("isEverHave", &DinoDexStatus::isEverHave);
  }
};

// One skin's ownership.
struct SkinOwned {
  eng::AssetRef<SkinDataSO> skinData;
  std::string skinID;
  // Neither isOwned nor amount is derived from the other here: raising amount from 0 to 1 leaves
  // isOwned false until the owner sets it.
  bool isOwned = false;
  bool isEquiped = false;
  int amount = 0;
  int usedAmount = 0;

  static void Reflect(eng::FieldList<SkinOwned>& f) {
    f.Field("skinID", &SkinOwned::skinID)
        .Field("isOwned", &SkinOwned::isOwned)
        .Field("isEquiped", &SkinOwned::isEquiped)
        .Field("amount", &SkinOwned::amount)
        .Field("usedAmount", &SkinOwned::usedAmount);
  }
};

// Kills and captures of one species.
struct ExpeditionDinoBeaten {
  std::string expeditionDinoBeatenDataID;
  // Separate from killedAmount and capturedAmount in DinoAchievementStatus; a kill that counts for
  // both has to be added to both records.
  int killed = 0;
  int captured = 0;

  static void Reflect(eng::FieldList<ExpeditionDinoBeaten>& f) {
    f.Field("expeditionDinoBeatenDataID", &ExpeditionDinoBeaten::expeditionDinoBeatenDataID)
        .Field("killed", &ExpeditionDinoBeaten::killed)
        .Field("captured", &ExpeditionDinoBeaten::captured);
  }
};

struct BattlePassClaim {
  std::string battlePassClaimID;
  bool isClaimed = false;

  static void Reflect(eng::FieldList<BattlePassClaim>& f) {
    f.Field("battlePassClaimID", &BattlePassClaim::battlePassClaimID).Field("isClaimed", &BattlePassClaim::isClaimed);
  }
};

// The state of one quest. Its operations belong to the quest engine
// (quests/QuestStatus.cpp), which owns every record of the running game.
struct QuestStatus {
  std::string questID;
  // The stages are three separate flags, not one state: AutoTakeQuestCauseRequirementCompleted
  // sets isActive alone and leaves the other two and the progress untouched.
  bool isActive = false;
  bool isCompleted = false;
  bool isClaimed = false;
  int currentProgress = 0;
  // Stored with the record, so progress such as 3 of 5 can be read back before questData is linked
  // again.
  int targetProgress = 0;
  bool isStartDialogToCompleted = false;  // run-time only
  eng::AssetRef<QuestDataSO> questData;   // re-linked by id after a load

  void SetInitialize(const QuestDataSO* data);
  void IncreaseProgression();
  void SetProgression(int currentProgress, int targetProgress);
  // The flag is absent from Reflect, so it is false again after a restart and has to be set anew.
  void SetProgressingStartDialog() { isStartDialogToCompleted = true; }
  void AutoTakeQuestCauseRequirementCompleted() { isActive = true; }
  void CompleteQuest();
  void ClaimReward();
  void DebugCompletedQuest();

  static void Reflect(eng::FieldList<QuestStatus>& f) {
    f.Field("questID", &QuestStatus::questID)
        .Field("isActive", &QuestStatus::isActive)
        .Field("isCompleted", &QuestStatus::isCompleted)
        .Field("isClaimed", &QuestStatus::isClaimed)
        .Field("currentProgress", &QuestStatus::currentProgress)
        .Field("targetProgress", &QuestStatus::targetProgress);
  }
};

// The state of one achievement; its operations belong to the achievement
// engine (quests/AchievementStatus.cpp).
struct AchievementStatus {
  std::string achivementID;
  bool isActive = false;
  bool isCompleted = false;
  bool isClaimed = false;
  int currentProgress = 0;
  int targetProgress = 0;
  eng::AssetRef<AchievementDataSO> achievementData;  // re-linked by id after a load

  void SetInitialize(const AchievementDataSO* data);
  void SetProgression(int currentProgress, int targetProgress);
  // The parameter hides the member of the same name, while targetProgress still means the member:
  // SetProgression(4) on a record with target 10 calls SetProgression(4, 10).
  void SetProgression(int currentProgress) { SetProgression(currentProgress, targetProgress); }
  // Goes through the two-argument overload instead of adding to the field, so a step from 4 to 5
  // runs the same code as a direct set. No upper bound is applied at this point.
  void IncreaseProgression() { SetProgression(currentProgress + 1, targetProgress); }
  void SetActive() { isActive = true; }
  void Complete();
  void Claim();

  static void Reflect(eng::FieldList<AchievementStatus>& f) {
    f.Field("achivementID", &AchievementStatus::achivementID)
        .Field("isActive", &AchievementStatus::isActive)
        .Field("isCompleted", &AchievementStatus::isCompleted)
        .Field("isClaimed", &AchievementStatus::isClaimed)
        .Field("currentProgress", &AchievementStatus::currentProgress)
        .Field("targetProgress", &AchievementStatus::targetProgress);
  }
};

// Totals per dinoID, kept outside AchievementStatus, whose currentProgress belongs to a single
// achievement.
struct DinoAchievementStatus {
  std::string dinoID;
  int killedAmount = 0;
  int capturedAmount = 0;
  int buyTotalAmount = 0;
  int butchTotalAmount = 0;
  eng::AssetRef<DinoDataSO> data;

  static void Reflect(eng::FieldList<DinoAchievementStatus>& f) {
    f.Field("dinoID", &DinoAchievementStatus::dinoID)
        .Field("killedAmount", &DinoAchievementStatus::killedAmount)
        .Field("capturedAmount", &DinoAchievementStatus::capturedAmount)
        .Field("buyTotalAmount", &DinoAchievementStatus::buyTotalAmount)
        .Field("butchTotalAmount", &DinoAchievementStatus::butchTotalAmount);
  }
};

struct ItemAchievementStatus {
  std::string itemID;
  // Separate from ItemDataStatus::amount, so using up a stack need not lower it.
  int collectedAmount = 0;
  eng::AssetRef<ItemData> itemData;

  static void Reflect(eng::FieldList<ItemAchievementStatus>& f) {
    f.Field("itemID", &ItemAchievementStatus::itemID).Field("collectedAmount", &ItemAchievementStatus::collectedAmount);
  }
};

struct FarmStatus {
  std::string farmIndexId;
  bool isUnlocked = false;
  std::string skinFarmID;
  std::string activeDinoID;
  float currentSingleProductionSpeedRate = 0;
  // Saved together with the rate, so a production that is part way through can go on after a load
  // instead of starting over.
  float currentSingleProductionTimeLeft = 0;
  int amountProduced = 0;

  static void Reflect(eng::FieldList<FarmStatus>& f) {
    f.Field("farmIndexId", &FarmStatus::farmIndexId)
        .Field("isUnlocked", &FarmStatus::isUnlocked)
        .Field("skinFarmID", &FarmStatus::skinFarmID)
        .Field("activeDinoID", &FarmStatus::activeDinoID)
        .Field("currentSingleProductionSpeedRate", &FarmStatus::currentSingleProductionSpeedRate)
        .Field("currentSingleProductionTimeLeft", &FarmStatus::currentSingleProductionTimeLeft)
        .Field("amountProduced", &FarmStatus::amountProduced);
  }
};

struct ShelterStatus {
  std::string shelterIndexId;
  bool isUnlocked = false;
  std::string skinShelterID;
  // These ids are the only tie to the dinos: one removed elsewhere must also be taken out here, or
  // its id stays behind with nothing to match.
  std::vector<std::string> activeDinoIDs;
  float currentGoldProductionRate = 0;
  // A float, unlike the farm's int count, so part of a unit survives a save: 2.5 stays 2.5 where
  // an int would keep 2.
  float amountProduced = 0;

  static void Reflect(eng::FieldList<ShelterStatus>& f) {
    f.Field("shelterIndexId", &ShelterStatus::shelterIndexId)
        .Field("isUnlocked", &ShelterStatus::isUnlocked)
        .Field("skinShelterID", &ShelterStatus::skinShelterID)
        .Field("activeDinoIDs", &ShelterStatus::activeDinoIDs)
        .Field("currentGoldProductionRate", &ShelterStatus::currentGoldProductionRate)
        .Field("amountProduced", &ShelterStatus::amountProduced);
  }
};

struct RedeemCodeStatus {
  std::string codeID;
  // SaveManager::SaveRedeemCodeStatus takes no isAutoSave argument, so a caller cannot mark this
  // write as an automatic one.
  bool isClaimed = false;

  static void Reflect(eng::FieldList<RedeemCodeStatus>& f) {
    f.Field("codeID", &RedeemCodeStatus::codeID).Field("isClaimed", &RedeemCodeStatus::isClaimed);
  }
};

// A claimed scene object (a chest, a pickup) of one object group.
struct InteractableToSave {
  // Must stay the same for an object from run to run, since it ties the saved mark to that object.
  // The group is not in the record; it is the saveID passed to SaveManager::SaveGameObjects.
  std::string idInteractable;
  bool statusClaimed = false;

  static void Reflect(eng::FieldList<InteractableToSave>& f) {
    f.Field("idInteractable", &InteractableToSave::idInteractable)
        .Field("statusClaimed", &InteractableToSave::statusClaimed);
  }
};
