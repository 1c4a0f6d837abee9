#pragma once
// The farm record: one per farm slot, held by the farm manager for the
// whole run. The saved part is FarmStatus; the rest is the slot, the skin,
// the worker and the food resolved from their ids, and the production rules
// that do not need the scene (start, stop, claim, catch-up).
#include <string>

#include "core/data/FeedDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "core/data/SkinKinds.h"
#include "core/save/SavedRecords.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class FarmEntity;

class FarmRecord : public FarmStatus {
 public:
  // Seconds per unit when there is no worker, skin or species.
  static constexpr float kNoWorkerRate = 99.0f;

  eng::AssetRef<ShopItemDataSO_FarmSlot> farmIndex;
  eng::AssetRef<SkinDataSO_FarmProduction> currentSkinFarm;
  OwnedDinoPtr activeDino;
  eng::AssetRef<FeedDataSO> foodDataToProduce;

  eng::Event<FarmRecord*, bool> OnRunProduction;
  eng::Event<int> OnProduceAmountChanged;
  eng::Event<OwnedDinoPtr> OnDinoWorkSet;

  bool isActiveProduction() const { return _isActiveProduction; }
  void setIsActiveProduction(bool v) { _isActiveProduction = v; }
  bool GetIsMaxProduce() const;
  FarmEntity* GetFarmEntity() const;
  const SkinDataSO_FarmProduction* skin() const { return currentSkinFarm.get(); }

  void LoadData(bool isUnlock, const std::string& farmIndexId, const std::string& skinFarmId,
                const std::string& activeDinoID, int amountProduced, float productionRate, float productionTimeLeft);
  void Unlock();
  void SetSkin(const SkinDataSO_FarmProduction* skinData, bool autoClaimProduct);
  void Claim();
  void RunProduction();
  void StopProduction();
  void SetDinoWork(const OwnedDinoPtr& dino);
  void AddProductionItem(int amount);
  // Stores the seconds per unit; a faster farm or worker also shortens the
  // unit in progress, a slower one applies from the next unit.
  void UpdateProductionSpeedRate();
  // The seconds away or offline; returns the units added.
  int SkipProductionTime(int skipTimeInSeconds);

  // (T - B x T) / N: seconds per unit for this skin and worker.
  static float SecondsPerUnit(const SkinDataSO_FarmProduction* skin, const OwnedDino* worker);

  static void Reflect(eng::FieldList<FarmRecord>& f) {
    f.Inherit<FarmStatus>().Field("farmIndex", &FarmRecord::farmIndex);
  }

 private:
  bool _isActiveProduction = false;
};
