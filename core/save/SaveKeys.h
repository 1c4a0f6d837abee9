/*
 * Gives each stored value a compile-time name, so that saving and loading code use the same text,
 * and derives the name under which an unreadable value is set aside. Areas made of several values
 * have one key per value, which means that a store can hold some of them and lack others. Backup
 * names only add a suffix: kFarms becomes "saveFarmStatus_unreadableBackup", beside the original
 * key.
 */
#pragma once
// Every key of the save store and of the player preferences. The spellings
// are part of the save format and must not change.
#include <string>

namespace SaveKeys {

// The constant's name can be changed freely, but its text cannot: a store written under the old
// text would appear to have no value there.
inline constexpr const char* kInventory = "inventoryManager_PlayerItem";
inline constexpr const char* kPlayerDinos = "playerDinoManager_Dinos";
inline constexpr const char* kDinoDex = "DinoDexStatus";

// One key for each field of PlayerDataValues. A field added there needs its own key here, and
// stores written earlier will not contain it.
inline constexpr const char* kPlayerName = "playerDataManager_savePlayerName";
inline constexpr const char* kLassoLevel = "playerDataManager_saveLassoLevel";
inline constexpr const char* kSlingshotLevel = "playerDataManager_saveSlingshotLevel";
inline constexpr const char* kLassoCurrHealth = "playerDataManager_saveLassoCurrHealth";
inline constexpr const char* kSlingshotCurrHealth = "playerDataManager_saveSlingshotCurrHealth";
inline constexpr const char* kLassoMaxHealth = "playerDataManager_saveLassoMaxHealth";
inline constexpr const char* kSlingshotMaxHealth = "playerDataManager_saveSlingshotMaxHealth";
inline constexpr const char* kSkins = "playerDataManager_saveSkins";

inline constexpr const char* kGold = "currencyManager_saveGold";
inline constexpr const char* kDiamond = "currencyManager_saveDiamond";
inline constexpr const char* kPlayerPoin = "currencyManager_savePlayerPoin";
inline constexpr const char* kBattlePassPoin = "currencyManager_saveBattlePassPoin";

inline constexpr const char* kAllDinoKilled = "expeditionProgress_saveExpeditionAllDinoKilled";
inline constexpr const char* kAllDinoCaptured = "expeditionProgress_saveExpeditionAllDinoCaptured";
inline constexpr const char* kSpecificDinoBeaten = "expeditionProgress_saveExpeditionSpecificDinoBeaten";

inline constexpr const char* kPlayerLevel = "playerProgression_savePlayerLevel";
inline constexpr const char* kCurrentExp = "playerProgression_saveCurrentExp";
inline constexpr const char* kMaxExp = "playerProgression_saveMaxExp";

// These two carry no manager prefix, as do several keys further down, so a prefix does not
// guarantee uniqueness. Compare a new key with the whole list, because two equal texts would share
// one cell.
inline constexpr const char* kCurrentHunger = "savePlayerCurrentHunger";
inline constexpr const char* kMaxHunger = "savePlayerMaxHunger";

inline constexpr const char* kCurrentEnergy = "playerEnergy_saveCurrentEnergy";
inline constexpr const char* kMaxEnergy = "playerEnergy_saveMaxEnergy";

inline constexpr const char* kBattlePassClaim = "battlePassManager_saveBattlePassClaim";

inline constexpr const char* kAllQuest = "questManager_saveAllQuest";
inline constexpr const char* kActiveQuest = "questManager_saveActiveQuest";

inline constexpr const char* kFarms = "saveFarmStatus";
inline constexpr const char* kShelters = "saveShelterStatus";
// Placed egg incubators with their eggs and times left.
inline constexpr const char* kEggIncubators = "saveEggIncubatorStatus";

// All ten achievement keys spell "Achivement" this way, and the first four also lack the
// "achievementManager_" prefix. Making them uniform would detach existing progress from its keys.
inline constexpr const char* kDinoBuyTotal = "saveAchivementDinoBuyTotal";
inline constexpr const char* kEarnGoldTotal = "saveAchivementEarnGoldTotal";
inline constexpr const char* kEarnDiamondTotal = "saveAchivementEarnDiamondTotal";
inline constexpr const char* kButchDinoTotal = "saveAchivementButchDinoTotal";
// Differs from kAllDinoKilled in the expedition group, so each counter is stored on its own.
inline constexpr const char* kAchievementAllDinoKilled = "achievementManager_saveAchivementAllDinoKilled";
inline constexpr const char* kAchievementAllDinoCaptured = "achievementManager_saveAchivementAllDinoCaptured";
inline constexpr const char* kDinoAchievementStatus = "achievementManager_saveDinoAchivementStatus";
inline constexpr const char* kItemAchievementStatus = "achievementManager_saveItemAchivementStatus";
inline constexpr const char* kAllAchievementStatus = "achievementManager_saveAllAchivementStatus";
inline constexpr const char* kActiveAchievementStatus = "achievementManager_saveActiveAchivementStatus";

inline constexpr const char* kRedeemCodes = "saveRedeemCodeStatus";

inline constexpr const char* kLocale = "saveLocale";
inline constexpr const char* kCameraSensitivity = "saveCameraSensitifitySet";
inline constexpr const char* kQuality = "saveQualitySet";

// Prefixes joined directly to a scene name or a save id.
inline constexpr const char* kBonesPrefix = "bonesIn";
// No separator is added: a scene called "Forest" gives "gameObjectsForest" here and
// "bonesInForest" with the prefix above. Keep new fixed keys from starting with either prefix, or
// a scene name could produce the same text.
inline constexpr const char* kGameObjectsPrefix = "gameObjects";

// Where an area that could not be read keeps its stored value before the
// owner's next save replaces it.
inline std::string BackupKeyOf(const std::string& key) { return key + "_unreadableBackup"; }

}  // namespace SaveKeys

// Player preferences.
namespace PrefKeys {
// Preferences are kept apart from the save store, so this short name need only be unique among the
// preferences.
inline constexpr const char* kTime = "time";
inline constexpr const char* kFirstGameTime = "first_game_time";
}  // namespace PrefKeys
