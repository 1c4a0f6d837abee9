#pragma once
// The farms of the home scene for the whole run: their records, unlocking
// at the price of the next farm, skins, workers, the save area, and the
// catch-up of production for the time away and the time the game was closed.
#include <string>
#include <vector>

#include "core/data/FarmPricingSO.h"
#include "core/data/QuestDataSO.h"
#include "core/data/ScenePortalSO.h"
#include "core/save/SaveAreas.h"
#include "economy/TransactionManager.h"
#include "engine/runtime/Runtime.h"
#include "ranch/FarmRecord.h"

class FarmEntityManager : public eng::Component, public FarmSaveArea, public FarmUnlocker {
 public:
  static inline eng::Handle<FarmEntityManager> instance;
  static constexpr float kInitializeDelay = 1.0f;

  eng::AssetRef<ScenePortalSO> farmScene;
  eng::AssetRef<FarmPricingSO> pricingData;
  int onlineStartLeftTime = 0;
  int onlineBackTime = 0;
  int inGameTimeLeft = 0;
  int inGameTimeComeback = 0;
  // One record per slot, at the slot's farmEntityIndex.
  std::vector<FarmRecord> farmStatuses;
  eng::Event<> OnLoadedInitializeSuccess;
  eng::AssetRef<QuestDataSO> misi8BuyFarmField;
  eng::AssetRef<QuestDataSO> misi9SetDinoToWorkFarmField;
  eng::AssetRef<QuestDataSO> misi13ClaimFarmProduction;
  bool flagCheckingOnlineGameLeft = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  int GetUnlockedFarmAmount() const;
  // The price of the next farm; a zero price when the list has no entry.
  FarmCost GetCostToUnlockNextFarm() const;
  FarmRecord* GetFarmStatus(const ShopItemDataSO_FarmSlot* slot);
  FarmEntity* GetFarmEntity(const ShopItemDataSO_FarmSlot* slot);
  const SkinDataSO_FarmProduction* GetCurrentSkin(const ShopItemDataSO_FarmSlot* slot);
  void UnlockFarm(const ShopItemDataSO_FarmSlot* farmIndex, bool autoClaimProduce);
  // The transaction manager's side: a slot with a record, still locked.
  bool CanUnlockFarm(const ShopItemDataSO_FarmSlot* slot) const override;
  void UnlockFarm(const ShopItemDataSO* slot, bool autoClaimProduce) override;
  void SetSkinFarm(const ShopItemDataSO_FarmSlot* farmIndex, const SkinDataSO_FarmProduction* skinData,
                   bool autoClaimProduce);
  void SetWorkingDinoAtFarm(const ShopItemDataSO_FarmSlot* slot, const OwnedDinoPtr& dino);
  void RemoveWorkingDinoFromFarm(const ShopItemDataSO_FarmSlot* slot);
  void RemoveWorkingDinoFromFarm(const OwnedDinoPtr& dino);
  bool CheckIfThisDinoIsInFarm(const std::string& dinoOwnID) const;
  void AnyFarmClaimedProduction();

  // Save area.
  std::vector<FarmStatus> GetFarmsToSave() const override;
  void Load(std::vector<FarmStatus> loadedFarmStatus) override;

  void InitializeLoad();
  void SkipAllProductionTime(int seconds);

  static void Reflect(eng::FieldList<FarmEntityManager>& f);

 private:
  eng::Routine InitializeAfterDelay();
  void OnSceneChanged(const ScenePortalSO* destination);
  void CatchUpAfterInitialize();
  void ApplyOfflineCatchUp(int seconds);

  eng::Subscription launchTimeSub_ = 0;
  bool leftHome_ = false;
  bool waitingForLaunchTime_ = false;
};
