#pragma once
// The pen record: one per pen slot, held by the pen manager for the whole
// run. The saved part is ShelterStatus; the rest is the slot, the skin and
// the kept dinos resolved from their ids, the capacity, the attack flag and
// the production rules (rate, ticks, claim and catch-up).
#include <string>
#include <vector>

#include "core/data/ShopItemKinds.h"
#include "core/data/SkinKinds.h"
#include "core/save/SavedRecords.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class ShelterEntity;

class ShelterRecord : public ShelterStatus {
 public:
  eng::AssetRef<ShopItemDataSO_ShelterSlot> shelterIndex;
  bool beingAttacked = false;
  eng::AssetRef<SkinDataSO_Shelter> currentSkinShelter;
  int currentDinoCapacity = 0;
  int maxDinoCapacity = 0;
  std::vector<OwnedDinoPtr> activeDinoStatuses;

  eng::Event<float> OnGoldProduceChanged;
  eng::Event<OwnedDinoPtr> OnDinoSet;
  eng::Event<> OnUnlocked;

  bool isActiveProduction() const { return _isActiveProduction; }
  void setIsActiveProduction(bool v) { _isActiveProduction = v; }

  // The current scene's pen of this slot; null outside the home scene.
  ShelterEntity* GetShelterEntity() const;
  int GetAvaiableSlotCapacity() const { return maxDinoCapacity - currentDinoCapacity; }
  bool GetIsMaxProduce() const;
  const SkinDataSO_Shelter* skin() const { return currentSkinShelter.get(); }
  float StepCost() const { return skin() ? skin()->dinoHungerDecreasedEachProduce : 0.0f; }

  void LoadData(bool isUnlock, const std::string& shelterIndexID, const std::string& skinShelterID,
                std::vector<std::string> activeDinosIDs, float goldRate, float goldProduced);
  void Unlock();
  void SetSkin(const SkinDataSO_Shelter* skin);
  void UpdateStatus();
  void AddDinoToShelter(const OwnedDinoPtr& dino);
  void RemoveDinoFromShelter(const OwnedDinoPtr& dino);
  void UpdateCurrentDinoCapacity();
  void ShelterBeingAttack() { beingAttacked = true; }
  void ShelterFinishAttacked() { beingAttacked = false; }

  void UpdateGoldProductionRate();
  void AddGoldProducedAmount();
  void CheckEmptySkinSetDefault();
  // The seconds away or offline, run as production ticks; returns the
  // number of ticks that ran.
  long long SkipProductionTime(int skipTimeInSeconds);
  void Claim(eng::GameObject* btnSource);

  // Whether the dino may produce on this tick: awake and fed for one step.
  bool CanProduce(const OwnedDino& dino) const { return dino.currentHealth > 0 && dino.currentHunger >= StepCost(); }
  float RateOf(const OwnedDino& dino) const;

  static void Reflect(eng::FieldList<ShelterRecord>& f) {
    f.Inherit<ShelterStatus>().Field("shelterIndex", &ShelterRecord::shelterIndex);
  }

 private:
  bool _isActiveProduction = false;
};
