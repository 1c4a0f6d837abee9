/*
 * Defines plain value records, each joining an id string with the flags, counts or progress values
 * kept for one thing in the game. In each record StoredFields pairs a stored name with a member
 * pointer, and Reflect hands that list to eng::ReflectStored, so the list is the single place that
 * decides what is saved. Asset references stay out of the lists, and the id strings stand in for
 * them. Apart from the quest and achievement records, the structs carry no operations, so whoever
 * fills them must keep their values consistent with each other.
 */
#pragma once
// The records kept in the save store. StoredFields lists exactly the stored
// fields, by their stored names and in their stored order, and Reflect is
// taken from it; every other member is run-time state that the owner
// rebuilds after a load (asset references are re-linked from the stored
// ids).
#include <string>
#include <vector>

#include "core/data/AchievementDataSO.h"
#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "core/data/QuestDataSO.h"
#include "core/data/SkinDataSO.h"
#include "engine/runtime/Fields.h"
#include "engine/store/StoredFields.h"

// One inventory stack.
struct ItemDataStatus {
  // Not in StoredFields: after a load itemID alone identifies the item, and this reference has to
  // be linked from it before it is used.
  eng::AssetRef<ItemData> itemData;
  std::string itemID;
  int amount = 0;
  // Stored as a value of its own, so the slot of a stack does not have to be worked out from the
  // order of the records.
  int slotIndex = 0;

  // A new member that must survive a save has to be added here as well as to the struct. One that
  // is only declared counts as run-time state, and nothing warns about the difference when the
  // code is built.
  static constexpr auto StoredFields() {
    // The eng:: qualifier matters: inside the struct a bare StoredFields would find this member
    // function instead of the engine's helper. Each entry ties a string to a member pointer, so a
    // C++ member can be renamed while its string stays, but a changed string no longer matches
    // records saved under the old one.
    return eng::StoredFields(eng::Stored("itemID", &ItemDataStatus::itemID),
                             eng::Stored("amount", &ItemDataStatus::amount),
                             eng::Stored("slotIndex", &ItemDataStatus::slotIndex));
  }
  // StoredFields returns auto, so its body has to stand above this one: the compiler must have
  // deduced the return type before the call here can be compiled.
  static void Reflect(eng::FieldList<ItemDataStatus>& f) { eng::ReflectStored(f, StoredFields()); }
};

// One owned dino.
struct DinoStatus {
  // Run-time link only. The values below belong to this one dino and are stored with it, while
  // whatever the asset holds is reached again through dinoID.
  eng::AssetRef<DinoDataSO> data;
  std::string dinoID;
  // Kept apart from dinoID so that two records can share a dinoID and still be told apart; code
  // that looks for one particular dino should not match on dinoID alone.
  std::string dinoOwnID;
  std::string playerRenameDino;
  // The flags from here to isReadyToEvolution are independent booleans. The struct does not
  // exclude any combination, so setting one leaves the others as they were.
  bool isEverMet = false;
  bool isEverKilled = false;
  bool isHaveTamed = false;
  bool isInShelter = false;
  bool isWorking = false;
  bool isReadyToEvolution = false;
  int level = 0;
  int currentExp = 0;
  // Hunger is a float while health and experience are ints, so it can change by a fraction: 10
  // less 0.25 stays 9.75, where an int would drop to 9.
  float currentHunger = 0;
  int currentHealth = 0;
  // The three maxima start at 0, so a record that has not been filled yet cannot be used for a
  // ratio such as currentExp / maxExp, which would be an integer division by zero.
  int maxExp = 0;
  float maxHunger = 0;
  int maxHealth = 0;
  int kandangIndex = 0;

  static constexpr auto StoredFields() {
    // Lists 17 of the 18 members, in the order they are declared; data is the one left out. The
    // maxima are stored next to the current values, so a load brings back the saved limits and not
    // ones worked out from level.
    return eng::StoredFields(
        eng::Stored("dinoID", &DinoStatus::dinoID), eng::Stored("dinoOwnID", &DinoStatus::dinoOwnID),
        eng::Stored("playerRenameDino", &DinoStatus::playerRenameDino),
        eng::Stored("isEverMet", &DinoStatus::isEverMet), eng::Stored("isEverKilled", &DinoStatus::isEverKilled),
        eng::Stored("isHaveTamed", &DinoStatus::isHaveTamed), eng::Stored("isInShelter", &DinoStatus::isInShelter),
        eng::Stored("isWorking", &DinoStatus::isWorking),
        eng::Stored("isReadyToEvolution", &DinoStatus::isReadyToEvolution), eng::Stored("level", &DinoStatus::level),
        eng::Stored("currentExp", &DinoStatus::currentExp), eng::Stored("currentHunger", &DinoStatus::currentHunger),
        eng::Stored("currentHealth", &DinoStatus::currentHealth), eng::Stored("maxExp", &DinoStatus::maxExp),
        eng::Stored("maxHunger", &DinoStatus::maxHunger), eng::Stored("maxHealth", &DinoStatus::maxHealth),
        eng::Stored("kandangIndex", &DinoStatus::kandangIndex));
  }
  static void Reflect(eng::FieldList<DinoStatus>& f) { eng::ReflectStored(f, StoredFields()); }
};

// Whether a species was ever owned.
struct DinoDexStatus {
  std::string dinoID;
  bool isEverHave = false;

  // This record has no asset reference, so both of its members are stored and nothing needs
  // linking after a load.
  static constexpr auto StoredFields() {
    return eng::StoredFields(eng::Stored("dinoID", &DinoDexStatus::dinoID),
                             eng::Stored("isEverHave", &DinoDexStatus::isEverHave));
  }
  static void Reflect(eng::FieldList<DinoDexStatus>& f) { eng::ReflectStored(f, StoredFields()); }
};

// One skin's ownership.
struct SkinOwned {
  eng::AssetRef<SkinDataSO> skinData;
  std::string skinID;
  // Ownership is held both as this flag and as amount below. Nothing in the struct derives one
  // from the other, so code that changes either has to decide about both.
  bool isOwned = false;
  bool isEquiped = false;
  int amount = 0;
  // Counted separately from amount: with amount 3 and usedAmount 1, two are left. The struct does
  // not enforce usedAmount <= amount, so the caller must check before raising it.
  int usedAmount = 0;

  static constexpr auto StoredFields() {
    return eng::StoredFields(eng::Stored("skinID", &SkinOwned::skinID), eng::Stored("isOwned", &SkinOwned::isOwned),
                             eng::Stored("isEquiped", &SkinOwned::isEquiped), eng::Stored("amount", &SkinOwned::amount),
                             eng::Stored("usedAmount", &SkinOwned::usedAmount));
  }
  static void Reflect(eng::FieldList<SkinOwned>& f) { eng::ReflectStored(f, StoredFields()); }
};

// Kills and captures of one species.
struct ExpeditionDinoBeaten {
  std::string expeditionDinoBeatenDataID;
  // Running totals that start at 0, so a new record can be incremented without any setup beyond
  // its id.
  int killed = 0;
  int captured = 0;

  static constexpr auto StoredFields() {
    return eng::StoredFields(
        eng::Stored("expeditionDinoBeatenDataID", &ExpeditionDinoBeaten::expeditionDinoBeatenDataID),
        eng::Stored("killed", &ExpeditionDinoBeaten::killed), eng::Stored("captured", &ExpeditionDinoBeaten::captured));
  }
  static void Reflect(eng::FieldList<ExpeditionDinoBeaten>& f) { eng::ReflectStored(f, StoredFields()); }
};

// One claim flag per id. A default record reads as unclaimed, so a missing entry and a fresh one
// can be treated alike.
struct BattlePassClaim {
  std::string battlePassClaimID;
  bool isClaimed = false;

  static constexpr auto StoredFields() {
    return eng::StoredFields(eng::Stored("battlePassClaimID", &BattlePassClaim::battlePassClaimID),
                             eng::Stored("isClaimed", &BattlePassClaim::isClaimed));
  }
  static void Reflect(eng::FieldList<BattlePassClaim>& f) { eng::ReflectStored(f, StoredFields()); }
};

// The state of one quest. Its operations belong to the quest engine
// (quests/QuestStatus.cpp), which owns every record of the running game.
struct QuestStatus {
  std::string questID;
  bool isActive = false;
  // Completed and claimed are separate states, so a quest that is finished but whose reward is
  // still waiting stays distinguishable after a load.
  bool isCompleted = false;
  bool isClaimed = false;
  int currentProgress = 0;
  int targetProgress = 0;
  bool isStartDialogToCompleted = false;  // run-time only
  eng::AssetRef<QuestDataSO> questData;   // re-linked by id after a load

  void SetInitialize(const QuestDataSO* data);
  void IncreaseProgression();
  // The parameters have the same names as the members and hide them, so the definition has to
  // write this->currentProgress to reach the field.
  void SetProgression(int currentProgress, int targetProgress);
  // Changes nothing but the run-time flag. Since that flag is not stored, a record built from a
  // save starts with it false again.
  void SetProgressingStartDialog() { isStartDialogToCompleted = true; }
  // Raises isActive only; progress, completion and claim keep the values they had.
  void AutoTakeQuestCauseRequirementCompleted() { isActive = true; }
  void CompleteQuest();
  void ClaimReward();
  void DebugCompletedQuest();

  // Six of the eight members are stored. isStartDialogToCompleted and questData are left out, so
  // neither may carry anything that has to outlast the session.
  static constexpr auto StoredFields() {
    return eng::StoredFields(
        eng::Stored("questID", &QuestStatus::questID), eng::Stored("isActive", &QuestStatus::isActive),
        eng::Stored("isCompleted", &QuestStatus::isCompleted), eng::Stored("isClaimed", &QuestStatus::isClaimed),
        eng::Stored("currentProgress", &QuestStatus::currentProgress),
        eng::Stored("targetProgress", &QuestStatus::targetProgress));
  }
  static void Reflect(eng::FieldList<QuestStatus>& f) { eng::ReflectStored(f, StoredFields()); }
};

// The state of one achievement; its operations belong to the achievement
// engine (quests/AchievementStatus.cpp).
struct AchievementStatus {
  // The stored name uses exactly this spelling, so the string in StoredFields has to stay as it is
  // for existing records to be found.
  std::string achivementID;
  bool isActive = false;
  bool isCompleted = false;
  bool isClaimed = false;
  int currentProgress = 0;
  int targetProgress = 0;
  eng::AssetRef<AchievementDataSO> achievementData;  // re-linked by id after a load

  void SetInitialize(const AchievementDataSO* data);
  void SetProgression(int currentProgress, int targetProgress);
  // Here currentProgress is the parameter, while targetProgress is the member, so the target is
  // passed on unchanged.
  void SetProgression(int currentProgress) { SetProgression(currentProgress, targetProgress); }
  // Goes through the two-argument overload instead of adding to the field, so a single step gets
  // the same handling as a set value. With 4 of 10 it calls SetProgression(5, 10).
  void IncreaseProgression() { SetProgression(currentProgress + 1, targetProgress); }
  void SetActive() { isActive = true; }
  void Complete();
  void Claim();

  static constexpr auto StoredFields() {
    return eng::StoredFields(eng::Stored("achivementID", &AchievementStatus::achivementID),
                             eng::Stored("isActive", &AchievementStatus::isActive),
                             eng::Stored("isCompleted", &AchievementStatus::isCompleted),
                             eng::Stored("isClaimed", &AchievementStatus::isClaimed),
                             eng::Stored("currentProgress", &AchievementStatus::currentProgress),
                             eng::Stored("targetProgress", &AchievementStatus::targetProgress));
  }
  static void Reflect(eng::FieldList<AchievementStatus>& f) { eng::ReflectStored(f, StoredFields()); }
};

// Four separate totals for one dinoID, all starting at 0. The asset reference is run-time only, so
// a loaded record is identified by dinoID until data is linked.
struct DinoAchievementStatus {
  std::string dinoID;
  int killedAmount = 0;
  int capturedAmount = 0;
  int buyTotalAmount = 0;
  int butchTotalAmount = 0;
  eng::AssetRef<DinoDataSO> data;

  static constexpr auto StoredFields() {
    return eng::StoredFields(eng::Stored("dinoID", &DinoAchievementStatus::dinoID),
                             eng::Stored("killedAmount", &DinoAchievementStatus::killedAmount),
                             eng::Stored("capturedAmount", &DinoAchievementStatus::capturedAmount),
                             eng::Stored("buyTotalAmount", &DinoAchievementStatus::buyTotalAmount),
                             eng::Stored("butchTotalAmount", &DinoAchievementStatus::butchTotalAmount));
  }
  static void Reflect(eng::FieldList<DinoAchievementStatus>& f) { eng::ReflectStored(f, StoredFields()); }
};

// One running total per itemID. It is independent of ItemDataStatus::amount, so using up a stack
// does not lower it by itself.
struct ItemAchievementStatus {
  std::string itemID;
  int collectedAmount = 0;
  eng::AssetRef<ItemData> itemData;

  static constexpr auto StoredFields() {
    return eng::StoredFields(eng::Stored("itemID", &ItemAchievementStatus::itemID),
                             eng::Stored("collectedAmount", &ItemAchievementStatus::collectedAmount));
  }
  static void Reflect(eng::FieldList<ItemAchievementStatus>& f) { eng::ReflectStored(f, StoredFields()); }
};

struct FarmStatus {
  std::string farmIndexId;
  bool isUnlocked = false;
  std::string skinFarmID;
  std::string activeDinoID;
  float currentSingleProductionSpeedRate = 0;
  // Stored together with the speed rate, so a production that was under way can go on from the
  // time left instead of starting over.
  float currentSingleProductionTimeLeft = 0;
  int amountProduced = 0;

  static constexpr auto StoredFields() {
    return eng::StoredFields(
        eng::Stored("farmIndexId", &FarmStatus::farmIndexId), eng::Stored("isUnlocked", &FarmStatus::isUnlocked),
        eng::Stored("skinFarmID", &FarmStatus::skinFarmID), eng::Stored("activeDinoID", &FarmStatus::activeDinoID),
        eng::Stored("currentSingleProductionSpeedRate", &FarmStatus::currentSingleProductionSpeedRate),
        eng::Stored("currentSingleProductionTimeLeft", &FarmStatus::currentSingleProductionTimeLeft),
        eng::Stored("amountProduced", &FarmStatus::amountProduced));
  }
  static void Reflect(eng::FieldList<FarmStatus>& f) { eng::ReflectStored(f, StoredFields()); }
};

// Differs from FarmStatus in holding a list of dinos instead of a single id, and in counting its
// output as a float.
struct ShelterStatus {
  std::string shelterIndexId;
  bool isUnlocked = false;
  std::string skinShelterID;
  // The whole list is one stored field. An empty vector means no dinos, whereas FarmStatus has a
  // single string for its one dino.
  std::vector<std::string> activeDinoIDs;
  float currentGoldProductionRate = 0;
  // A float, so small gains add up: four additions of 0.25 make 1, where an int would cut each of
  // them to 0.
  float amountProduced = 0;

  static constexpr auto StoredFields() {
    return eng::StoredFields(eng::Stored("shelterIndexId", &ShelterStatus::shelterIndexId),
                             eng::Stored("isUnlocked", &ShelterStatus::isUnlocked),
                             eng::Stored("skinShelterID", &ShelterStatus::skinShelterID),
                             eng::Stored("activeDinoIDs", &ShelterStatus::activeDinoIDs),
                             eng::Stored("currentGoldProductionRate", &ShelterStatus::currentGoldProductionRate),
                             eng::Stored("amountProduced", &ShelterStatus::amountProduced));
  }
  static void Reflect(eng::FieldList<ShelterStatus>& f) { eng::ReflectStored(f, StoredFields()); }
};

// The flag is stored per codeID, so a claim is still known after a restart.
struct RedeemCodeStatus {
  std::string codeID;
  bool isClaimed = false;

  static constexpr auto StoredFields() {
    return eng::StoredFields(eng::Stored("codeID", &RedeemCodeStatus::codeID),
                             eng::Stored("isClaimed", &RedeemCodeStatus::isClaimed));
  }
  static void Reflect(eng::FieldList<RedeemCodeStatus>& f) { eng::ReflectStored(f, StoredFields()); }
};

// A claimed scene object (a chest, a pickup) of one object group.
struct InteractableToSave {
  // The key of the record: statusClaimed can only be matched to its object again if that object
  // keeps the same id between sessions.
  std::string idInteractable;
  bool statusClaimed = false;

  static constexpr auto StoredFields() {
    return eng::StoredFields(eng::Stored("idInteractable", &InteractableToSave::idInteractable),
                             eng::Stored("statusClaimed", &InteractableToSave::statusClaimed));
  }
  static void Reflect(eng::FieldList<InteractableToSave>& f) { eng::ReflectStored(f, StoredFields()); }
};
