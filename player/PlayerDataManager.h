#pragma once
// The player's name, the lasso's and slingshot's levels and durability, and
// the ownership record of every skin in the game.
#include <string>
#include <vector>

#include "core/data/Cost.h"
#include "core/data/GameEnums.h"
#include "core/data/QuestDataSO.h"
#include "core/data/SkinKinds.h"
#include "core/data/ToolLevelTables.h"
#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

class AllSkinDatabase;

class PlayerDataManager : public eng::Component, public PlayerDataSaveArea {
 public:
  static inline eng::Handle<PlayerDataManager> instance;

  std::string playerName;
  std::vector<std::string> iconRarity;  // COMMON .. SPECIAL
  eng::AssetRef<LassoDataSO> lassoData;
  eng::AssetRef<SlingshotDataSO> slingshotData;
  int lassoLevel = 0;
  int slingshotLevel = 0;
  int lassoCurrentHealth = 0;
  int slingshotCurrentHealth = 0;
  int lassoMaxHealth = 0;
  Cost lassoRepairingCost;
  int slingshotMaxHealth = 0;
  Cost slingshotRepairingCost;
  std::vector<eng::AssetRef<SkinDataSO>> allSkinDatabases;
  std::vector<SkinOwned> playerSkins;
  eng::AssetRef<QuestDataSO> misi16ToCompletedWhenSlingshotRepaired;

  eng::Event<int> OnLassoLevelUpgraded;
  eng::Event<int> OnSlingshotLevelUpgraded;
  eng::Event<const SkinOwned&> OnSkinEquiped;
  eng::Event<> OnAnySkinOwned;
  eng::Event<> OnLassoRepaired;
  eng::Event<> OnSlingshotRepaired;

  // A paid repair restores this much durability.
  static constexpr int kRepairAmount = 10;

  const std::string& GetPlayerName() const { return playerName; }
  std::string GetPlayerNameFunction() const { return playerName; }
  int GetLassoLevel() const { return lassoLevel; }
  int GetSlingshotLevel() const { return slingshotLevel; }
  int GetLassoHealth() const { return lassoCurrentHealth; }
  int GetSlingshotHealth() const { return slingshotCurrentHealth; }
  int GetLassoMaxHealth() const { return lassoMaxHealth; }
  int GetSlingshotMaxHealth() const { return slingshotMaxHealth; }
  std::vector<SkinOwned>& GetPlayerSkins() { return playerSkins; }
  bool IsLassoUseable() const { return lassoCurrentHealth > 0; }
  bool IsSlingshotUseable() const { return slingshotCurrentHealth > 0; }
  bool IsLassoHealthMax() const { return lassoCurrentHealth >= lassoMaxHealth; }
  bool IsSlingshotHealthMax() const { return slingshotCurrentHealth >= slingshotMaxHealth; }
  bool IsLassoLevelMax() const;
  bool IsSlingshotLevelMax() const;

  // Stats of the current level; 0 when the table has no entry for it.
  float GetLassoCaptureBasePercentageLevel() const;
  int GetSlingshotBaseDamageLevel() const;
  // The price of the next level; a zero cost at the top level.
  Cost GetLassoUpgradeCost() const;
  Cost GetSlingshotUpgradeCost() const;

  std::vector<SkinOwned*> GetAllSkinLassoData();
  std::vector<SkinOwned*> GetAllSkinSlingshotData();
  std::vector<SkinOwned*> GetAllSkinKandangData();
  std::vector<SkinOwned*> GetAllUseableSkinFarm();
  std::vector<SkinOwned*> GetAllUseableSkinShelter();
  SkinOwned* GetEquipLassoSkin();
  SkinOwned* GetEquipSlingshotSkin();
  std::string GetIconRarity(ITEM_RARITY rarity) const;
  SkinOwned* GetSkinOwned(const SkinDataSO* skin);
  bool IsSkinUnlocked(const SkinDataSO* skin);
  // Pen and farm skins can be owned many times, so they are never "max".
  bool IsSkinMaxOwned(const SkinDataSO* skin);

  // Paid requests from the tool panel: the transaction manager charges the
  // price and calls the level-up or repair below on payment.
  void TransactionUpgradeLasso();
  void TransactionUpgradeSlingshot();
  void TransactionRepairLasso();
  void TransactionRepairSlingshot();

  void LevelUpLasso();
  void LevelUpSlingshot();
  void RepairLassoHealth();
  void RepairSlingshotHealth();
  void DecreaseLassoHealth(int amount);
  void DecreaseSlingshotHealth(int amount);

  void UnlockSkin(const SkinDataSO* skin);
  void EquipSkin(const SkinDataSO* skin);
  void UseSkin(const SkinDataSO* skin);
  void UnUseSkin(const SkinDataSO* skin);
  void SetDefaultSkin(const SkinDataSO* skin);

  void OnLassoLevelUpgradedUpdateStat(int level);
  void OnSlingshotLevelUpgradedStat(int level);
  void InitializeToolHealth();
  // Rebuilds the skin list from the database: one record per skin, nothing owned.
  void UpdateSkinDatabases(const AllSkinDatabase& database);

  // PlayerDataSaveArea
  PlayerDataValues GetPlayerDataToSave() const override;
  void SetPlayerName(const std::string& name) override { playerName = name; }
  void Load(int lassoLevel, int slingshotLevel, int lassoHealth, int slingshotHealth, int lassoMaxHealth,
            int slingshotMaxHealth, std::vector<SkinOwned> skins) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<PlayerDataManager>& f);

 private:
  // Every skin of the skin database gets its record (appended in database
  // order), so a granted skin always has somewhere to be kept.
  void EnsureSkinRecords();
  std::vector<SkinOwned*> RecordsWhere(bool (*test)(const SkinOwned&));
  void Save();
};
