/*
 * Declares one abstract interface per save area, with plain structs for the areas that save
 * several values together. Values leave through a const getter as copies and come back through a
 * load call, usually with the struct's fields passed one by one. Dinos, quests and achievements
 * can also be shown in place; those methods default to nullopt, so an owner that does not override
 * them still works through its copies.
 */
#pragma once
// What the save manager needs of each area's owner. An owning manager (a
// component) derives from its area's interface; the save manager finds it
// in the world, reads its current values to save them (or to keep them when
// a key is missing), and hands loaded values to its load operation. An
// owner of long lists may also show them where it keeps them, so that a
// save encodes them without copying them first.
#include <optional>
#include <string>
#include <vector>

#include "core/save/SavedRecords.h"
#include "engine/store/RecordsView.h"

class InventorySaveArea {
 public:
  // Virtual, so deleting an owner through its area interface runs the owner's destructor; the
  // interfaces below do the same.
  virtual ~InventorySaveArea() = default;
  virtual std::vector<ItemDataStatus> GetItemsToSave() const = 0;
  // The list arrives by value, so the owner can move it into its own storage instead of copying it
  // again.
  virtual void LoadInventory(std::vector<ItemDataStatus> items) = 0;
};

class PlayerDinoSaveArea {
 public:
  virtual ~PlayerDinoSaveArea() = default;
  // An owner that also overrides DinosInPlace must show the same records through both, or what is
  // saved would depend on which one was asked.
  virtual std::vector<DinoStatus> GetDinosToSave() const = 0;
  // The same records in place, valid until the owner next changes them;
  // none when the owner only hands out copies.
  virtual std::optional<eng::RecordsView<DinoStatus>> DinosInPlace() const { return std::nullopt; }
  virtual void LoadPlayerDino(std::vector<DinoStatus> items) = 0;
};

class DinoDexSaveArea {
 public:
  virtual ~DinoDexSaveArea() = default;
  virtual std::vector<DinoDexStatus> GetDexToSave() const = 0;
  virtual void Load(std::vector<DinoDexStatus> items) = 0;
};

struct PlayerDataValues {
  std::string playerName;
  int lassoLevel = 0;
  int slingshotLevel = 0;
  int lassoCurrHealth = 0;
  int slingshotCurrHealth = 0;
  int lassoMaxHealth = 0;
  int slingshotMaxHealth = 0;
  std::vector<SkinOwned> skins;
};
// The name is not among Load's parameters: it comes back through SetPlayerName, so restoring this
// area takes both calls.
class PlayerDataSaveArea {
 public:
  virtual ~PlayerDataSaveArea() = default;
  virtual PlayerDataValues GetPlayerDataToSave() const = 0;
  virtual void SetPlayerName(const std::string& name) = 0;
  // Values go in pairs, lasso before slingshot: levels, current healths, then maximums. Levels 2
  // and 3 with healths 40 of 50 and 30 of 60 are Load(2, 3, 40, 30, 50, 60, skins). All six are
  // ints, so a swap still compiles.
  virtual void Load(int lassoLevel, int slingshotLevel, int lassoHealth, int slingshotHealth, int lassoMaxHealth,
                    int slingshotMaxHealth, std::vector<SkinOwned> skins) = 0;
};

struct CurrencyValues {
  int gold = 0;
  int diamond = 0;
  int playerPoin = 0;
  int battlePassPoin = 0;
};
class CurrencySaveArea {
 public:
  virtual ~CurrencySaveArea() = default;
  virtual CurrencyValues GetCurrencyToSave() const = 0;
  // The order is that of CurrencyValues. Load(100, 5, 20, 7) means 100 gold and 5 diamonds, and
  // the compiler cannot notice two exchanged amounts.
  virtual void Load(int gold, int diamond, int playerPoin, int battlePassPoin) = 0;
};

// These totals are separate from allDinoKill and allDinoCapture in AchievementValues, which travel
// through another area and have their own keys, so changing one set does not change the other.
struct ExpeditionValues {
  int dinoKill = 0;
  int dinoCaptured = 0;
  std::vector<ExpeditionDinoBeaten> specificDinoBeaten;
};
class ExpeditionProgressSaveArea {
 public:
  virtual ~ExpeditionProgressSaveArea() = default;
  virtual ExpeditionValues GetExpeditionToSave() const = 0;
  virtual void Load(int dinoKill, int dinoCaptured, std::vector<ExpeditionDinoBeaten> specificDinoBeaten) = 0;
};

// A default-made struct has maxExp 0, so fill it before dividing currentExp by maxExp.
struct PlayerProgressValues {
  int level = 0;
  int currentExp = 0;
  int maxExp = 0;
};
class PlayerProgressSaveArea {
 public:
  virtual ~PlayerProgressSaveArea() = default;
  virtual PlayerProgressValues GetProgressToSave() const = 0;
  virtual void Load(int level, int currenExp, int maxExp) = 0;
};

// Hunger is held in floats, so a value such as 42.5 passes through unchanged, whereas energy below
// holds whole numbers only.
struct PlayerHungerValues {
  float currentHunger = 0;
  float maxHunger = 0;
};
class PlayerHungerSaveArea {
 public:
  virtual ~PlayerHungerSaveArea() = default;
  virtual PlayerHungerValues GetHungerToSave() const = 0;
  virtual void Load(float currentHunger, float maxHunger) = 0;
};

struct PlayerEnergyValues {
  int currEnergy = 0;
  int maxEnergy = 0;
};
class PlayerEnergySaveArea {
 public:
  virtual ~PlayerEnergySaveArea() = default;
  virtual PlayerEnergyValues GetEnergyToSave() const = 0;
  virtual void Load(int currEnergy, int maxEnergy) = 0;
};

// Only the claims travel here. The pass's points are battlePassPoin in CurrencyValues, so
// restoring the pass completely needs both areas.
class BattlePassSaveArea {
 public:
  virtual ~BattlePassSaveArea() = default;
  virtual std::vector<BattlePassClaim> GetClaimsToSave() const = 0;
  virtual void Load(std::vector<BattlePassClaim> loadedData) = 0;
};

// Both lists hold full records: a quest present in each is two separate QuestStatus objects, and
// an owner that wants them linked must do so itself after loading.
struct QuestValues {
  std::vector<QuestStatus> allQuest;
  std::vector<QuestStatus> allActiveQuest;
};
// The views own nothing and refer to the owner's lists. Encode from them before anything can add,
// remove or change a quest.
struct QuestViews {
  eng::RecordsView<QuestStatus> allQuest;
  eng::RecordsView<QuestStatus> allActiveQuest;
};
class QuestSaveArea {
 public:
  virtual ~QuestSaveArea() = default;
  virtual QuestValues GetQuestsToSave() const = 0;
  // The same records in place (see DinosInPlace).
  virtual std::optional<QuestViews> QuestsInPlace() const { return std::nullopt; }
  virtual void Load(std::vector<QuestStatus> allQuest, std::vector<QuestStatus> allActiveQuest) = 0;
};

class FarmSaveArea {
 public:
  virtual ~FarmSaveArea() = default;
  virtual std::vector<FarmStatus> GetFarmsToSave() const = 0;
  virtual void Load(std::vector<FarmStatus> loadedFarmStatus) = 0;
};

class ShelterSaveArea {
 public:
  virtual ~ShelterSaveArea() = default;
  virtual std::vector<ShelterStatus> GetSheltersToSave() const = 0;
  virtual void Load(std::vector<ShelterStatus> loadedShelterStatus) = 0;
};

// AchievementViews repeats these fields with views in place of the lists. A new total or list
// belongs in both structs and in Load; otherwise it is lost on one of the paths.
struct AchievementValues {
  int dinoBuyTotal = 0;
  int earnGoldTotal = 0;
  int earnDiamondTotal = 0;
  int butchDinoTotal = 0;
  int allDinoKill = 0;
  int allDinoCapture = 0;
  std::vector<DinoAchievementStatus> specificDinoStatuses;
  std::vector<ItemAchievementStatus> specificItemStatuses;
  std::vector<AchievementStatus> allStatus;
  std::vector<AchievementStatus> activeStatus;
};
struct AchievementViews {
  int dinoBuyTotal = 0;
  int earnGoldTotal = 0;
  int earnDiamondTotal = 0;
  int butchDinoTotal = 0;
  int allDinoKill = 0;
  int allDinoCapture = 0;
  eng::RecordsView<DinoAchievementStatus> specificDinoStatuses;
  eng::RecordsView<ItemAchievementStatus> specificItemStatuses;
  eng::RecordsView<AchievementStatus> allStatus;
  eng::RecordsView<AchievementStatus> activeStatus;
};
class AchievementSaveArea {
 public:
  virtual ~AchievementSaveArea() = default;
  virtual AchievementValues GetAchievementsToSave() const = 0;
  // The same values, the lists in place (see DinosInPlace).
  virtual std::optional<AchievementViews> AchievementsInPlace() const { return std::nullopt; }
  // The parameters follow the field order of AchievementValues. The last two lists share a type,
  // so passing the active one before the full one would compile and exchange them.
  virtual void Load(int dinoBuyTotal, int earnGoldTotal, int earnDiamondTotal, int butchDinoTotal, int allDinoKill,
                    int allDinoCapture, std::vector<DinoAchievementStatus> loadedSpecificDinoStatuses,
                    std::vector<ItemAchievementStatus> loadedSpecificItemStatus,
                    std::vector<AchievementStatus> allStatus, std::vector<AchievementStatus> activeStatus) = 0;
};

class RedeemCodeSaveArea {
 public:
  virtual ~RedeemCodeSaveArea() = default;
  virtual std::vector<RedeemCodeStatus> GetCodesToSave() const = 0;
  virtual void Load(std::vector<RedeemCodeStatus> load) = 0;
};

// A single string is the whole value here, so no struct is needed.
class LocaleSaveArea {
 public:
  virtual ~LocaleSaveArea() = default;
  virtual std::string GetCurrentLocale() const = 0;
  virtual void Load(const std::string& loadLocale) = 0;
};
