#pragma once
// One farm slot in the home scene: its sign while locked, the farm model of
// its skin once bought, the worker's model and the per-frame production of
// food while the worker is fed and the farm is not full.
#include <string>

#include "core/data/ShopItemKinds.h"
#include "core/data/SkinKinds.h"
#include "creatures/DinoSpeciesData.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"
#include "player/InteractableObject.h"
#include "ranch/OwnedDino.h"

class FarmEntity;
class FarmEntityManager;
class FarmRecord;

// Marks a farm skin model and where a small or a big worker stands on it.
class SkinFarmObjectData : public eng::Component {
 public:
  eng::Handle<eng::GameObject> smallDinoWorkingPosition;
  eng::Handle<eng::GameObject> bigDinoWorkingPosition;

  static void Reflect(eng::FieldList<SkinFarmObjectData>& f) {
    f.Field("smallDinoWorkingPosition", &SkinFarmObjectData::smallDinoWorkingPosition)
        .Field("bigDinoWorkingPosition", &SkinFarmObjectData::bigDinoWorkingPosition);
  }
};

// The sign of a locked farm slot: opens the unlock panel.
class InteractableFarmingSlot : public InteractableObject {
 public:
  eng::Handle<FarmEntity> farmEntity;

  void Interact() override;
  std::string GetInteractName() override { return interactableName; }

  static void Reflect(eng::FieldList<InteractableFarmingSlot>& f);
};

// The farm itself: opens the farm panel; carries the farm model, the worker
// model and the hunger and full notices.
class InteractableFarmProduction : public InteractableObject {
 public:
  // A worker of this size or more stands at the big worker's place.
  static constexpr int kBigDinoSize = 5;

  eng::Handle<FarmEntity> entity;
  eng::Handle<eng::GameObject> skinParent;
  eng::Handle<eng::GameObject> notifVFXParent;
  eng::Handle<eng::GameObject> notifHunger;
  eng::Handle<eng::GameObject> notifFullProduced;
  eng::Handle<eng::GameObject> parentWorkingDinoSmall;
  eng::Handle<eng::GameObject> parentWorkingDinoBig;
  eng::Handle<DinoSpeciesData> currentDinoData;
  eng::Handle<SkinFarmObjectData> skinObjectData;
  eng::Handle<eng::Animator> animCurrentDino;
  // The controller a worker model plays on a farm.
  std::string workerController = "animator_farm_worker";

  void Interact() override;
  std::string GetInteractName() override { return interactableName; }
  void SetSkin(const SkinDataSO_FarmProduction* skinData);
  void SetWorkingDino(const DinoDataSO* species, bool running);
  void RemoveWorkingDino();
  void SetWorkDinoAnim();
  void SetSleepDinoAnim();
  void SetDoneWorkingDinoAnim();
  void ActivateNotifHunger(bool on);
  void UpdateNotifFull(bool on);
  static void DestroyAllChildren(eng::Transform& parent);

  static void Reflect(eng::FieldList<InteractableFarmProduction>& f);

 private:
  void Trigger(const char* name, const char* failure);
};

class FarmEntity : public eng::Component {
 public:
  eng::Handle<FarmEntityManager> farmManager;
  eng::AssetRef<ShopItemDataSO_FarmSlot> farmIndexData;
  eng::Handle<InteractableFarmingSlot> slotSign;
  eng::Handle<InteractableFarmProduction> production;
  bool isActiveProduction = false;
  OwnedDinoPtr workingDino;
  eng::AssetRef<SkinDataSO_FarmProduction> skinFarm;
  FarmRecord* currentFarmStatus = nullptr;
  int breakCrash = 0;

  InteractableFarmProduction* GetProduction() const { return production.get(); }
  bool GetIsActiveProduction() const { return isActiveProduction; }

  void Start() override;
  void OnDestroy() override;

  void LockFarm();
  void UnlockFarm();
  void SetSkin(const SkinDataSO_FarmProduction* skinData);
  void SetDinoWork(const OwnedDinoPtr& dino);
  void UpdateProductionSpeedRate();
  float CalculateProductionRate() const;
  void ProduceSingleFood();
  void StopProduction();
  void SetDoneWorkingMaxProduce() {}

  static void Reflect(eng::FieldList<FarmEntity>& f);

 private:
  void OnRunProduction(FarmRecord* record, bool running);
  void WatchWorker(const OwnedDinoPtr& dino);
  eng::Routine ProductionRoutine(FarmRecord* record);
  OwnedDinoPtr watched_;
};
