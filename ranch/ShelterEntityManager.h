#pragma once
// The pens of the home scene for the whole run: their records, unlocking,
// skins, putting dinos in and taking them out, villain raids, viewing spots
// for villagers, the save area, and the catch-up of production for the time
// spent in other scenes and the time the game was closed.
#include <string>
#include <vector>

#include "core/data/QuestDataSO.h"
#include "core/data/ScenePortalSO.h"
#include "core/save/SaveAreas.h"
#include "economy/TransactionManager.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"
#include "ranch/ShelterRecord.h"

class VillainVillager;
class ShelterEntity;

class ShelterEntityManager : public eng::Component, public ShelterSaveArea, public ShelterUnlocker {
 public:
  static inline eng::Handle<ShelterEntityManager> instance;
  static constexpr float kInitializeDelay = 1.0f;

  eng::AssetRef<ScenePortalSO> shelterScene;
  eng::TemplateRef baseDinoShelterModel;
  // One record per slot, at the slot's shelterEntityIndex.
  std::vector<ShelterRecord> shelterStatuses;
  int onlineStartLeftTime = 0;
  int onlineBackTime = 0;
  int inGameTimeLeft = 0;
  int inGameTimeComeback = 0;
  eng::LocalizedString messageShelterMaxCapacity;
  eng::AssetRef<QuestDataSO> misi5AddDeinobiToShelter;
  eng::AssetRef<QuestDataSO> misi10AddDeinobiToShelter;
  eng::AssetRef<QuestDataSO> misi11ButchDino;
  eng::AssetRef<QuestDataSO> ableToFeedDirectly;
  eng::AssetRef<QuestDataSO> misi12ClaimProduction;
  eng::Event<> OnLoadedInitializeSuccess;
  eng::Event<VillainVillager*> OnShelterAttacked;
  bool flagCheckingOnlineGameLeft = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  ShelterRecord* GetShelterStatus(const ShopItemDataSO_ShelterSlot* slot);
  const SkinDataSO_Shelter* GetCurrentSkin(const ShopItemDataSO_ShelterSlot* slot);
  ShelterEntity* GetShelterEntity(const ShopItemDataSO_ShelterSlot* slot);
  int GetUnlockedShelterAmount() const;
  void UnlockShelter(const ShopItemDataSO_ShelterSlot* slot);
  // The transaction manager's side: a slot with a record, still locked.
  bool CanUnlockShelter(const ShopItemDataSO_ShelterSlot* slot) const override;
  void UnlockShelter(const ShopItemDataSO* slot) override;
  void SetSkinShelter(const ShopItemDataSO_ShelterSlot* slot, const SkinDataSO_Shelter* skin);
  void AddDinoToShelter(const ShopItemDataSO_ShelterSlot* slot, const OwnedDinoPtr& dino, bool isAddFromEvo,
                        bool& isSuccess);
  void RemoveDinoFromShelter(const ShopItemDataSO_ShelterSlot* slot, const OwnedDinoPtr& dino, bool& isSuccess);
  void RemoveDinoFromShelter(const OwnedDinoPtr& dino);
  void RemoveDinoFromShelterOnlyData(const ShopItemDataSO_ShelterSlot* slot, const OwnedDinoPtr& dino);
  bool CheckIfThisDinoIsInShelter(const std::string& dinoOwnID) const;
  // The record that keeps the dino (by reference); null when none.
  ShelterRecord* FindRecordHolding(const OwnedDinoPtr& dino);
  void UpdateAllShelterStatuses();
  void VillainStartAttackShelter(const ShopItemDataSO_ShelterSlot* slot, VillainVillager* attacker);
  void VillainFinishAttackShelter(const ShopItemDataSO_ShelterSlot* slot, VillainVillager* attacker);
  eng::Transform* TryGettingViewplaceForNPCOnShelter();
  void AnyDinoButched();
  void AnyShelterClaimedProduction();
  std::string GetMaxCapacityMessage() const;

  // Save area.
  std::vector<ShelterStatus> GetSheltersToSave() const override;
  void Load(std::vector<ShelterStatus> loadedShelterStatus) override;

  // Rebuilds the records' links and the scene pens, then credits the time.
  void InitializeLoad();
  // The production of `seconds` on every pen.
  void SkipAllProductionTime(int seconds);

  static void Reflect(eng::FieldList<ShelterEntityManager>& f);

 private:
  eng::Routine InitializeAfterDelay();
  void OnSceneChanged(const ScenePortalSO* destination);
  void CatchUpAfterInitialize();
  void ApplyOfflineCatchUp(int seconds);
  void ResolveRecord(ShelterRecord& record);
  // A loaded pen's gold lies between 0 and its skin's cap; true when mended.
  static bool KeepGoldInRange(ShelterRecord& record);

  eng::Subscription sceneSub_ = 0;
  eng::Subscription launchTimeSub_ = 0;
  eng::Subscription initializedSub_ = 0;
  // A departure from home was stamped in this run, so a return has time
  // away to credit.
  bool leftHome_ = false;
  bool waitingForLaunchTime_ = false;
  // Records came from the save: the next rebuild reconciles them once.
  bool reconcilePending_ = false;
};
