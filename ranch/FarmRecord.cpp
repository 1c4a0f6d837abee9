/*
 * Applies the production rules to one farm's record and announces the results through its events.
 * A new skin, a new worker and a claim all end up in RunProduction, which ignores the call if
 * production is active or no worker is set. Changes are followed by a save request, so the fields
 * that belong together must be updated before the call that saves.
 */
#include "ranch/FarmRecord.h"

#include "core/save/ClaimSave.h"
#include "core/save/SaveManager.h"
#include "economy/RewardClass.h"
#include "player/PlayerProgressionManager.h"
#include "quests/QuestClass.h"
#include "ranch/FarmEntity.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/FarmHandler.h"

namespace {
void SaveFarms(bool isAutoSave) {
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveFarms(isAutoSave);
}
}  // namespace

// Without a skin there is no limit, so the farm never counts as full.
bool FarmRecord::GetIsMaxProduce() const { return skin() && amountProduced >= skin()->productionMaxAmount; }

FarmEntity* FarmRecord::GetFarmEntity() const {
  FarmHandler* handler = FarmHandler::instance.get();
  return handler ? handler->GetFarmEntity(farmIndex.get()) : nullptr;
}

float FarmRecord::SecondsPerUnit(const SkinDataSO_FarmProduction* skin, const OwnedDino* worker) {
  if (!skin || !worker || !worker->data || skin->productionMaxAmount <= 0) return kNoWorkerRate;
  // The bonus is a fraction of the time: 600 seconds, a bonus of 0.25 and 10 units give (600 -
  // 150) / 10 = 45 seconds per unit. The guard above also keeps a maximum of zero out of the
  // division.
  const float t = static_cast<float>(skin->productionMaxTime);
  const float b = worker->data->workSpeedBonusPercent;
  return (t - b * t) / static_cast<float>(skin->productionMaxAmount);
}

void FarmRecord::LoadData(bool isUnlock, const std::string& farmId, const std::string& skinFarmId,
                          const std::string& dinoId, int amount, float productionRate, float productionTimeLeft) {
  isUnlocked = isUnlock;
  farmIndexId = farmId;
  skinFarmID = skinFarmId;
  activeDinoID = dinoId;
  amountProduced = amount;
  currentSingleProductionSpeedRate = productionRate;
  currentSingleProductionTimeLeft = productionTimeLeft;
}

void FarmRecord::Unlock() {
  if (FarmEntity* farm = GetFarmEntity()) farm->UnlockFarm();
  isUnlocked = true;
  SaveFarms(true);
}

void FarmRecord::SetSkin(const SkinDataSO_FarmProduction* skinData, bool autoClaimProduct) {
  currentSkinFarm = eng::AssetRef<SkinDataSO_FarmProduction>(skinData);
  skinFarmID = skinData ? skinData->skinID : std::string();
  // With no scene farm to receive the skin, the record works out its own rate.
  if (FarmEntity* farm = GetFarmEntity())
    farm->SetSkin(skinData);
  else
    UpdateProductionSpeedRate();
  // Claimed before the food is switched below, so units already made are paid in the food the
  // record still holds.
  if (autoClaimProduct) Claim();
  foodDataToProduce = skinData ? skinData->foodToProduce : eng::AssetRef<FeedDataSO>();
  RunProduction();
  SaveFarms(true);
}

void FarmRecord::UpdateProductionSpeedRate() {
  currentSingleProductionSpeedRate = SecondsPerUnit(skin(), activeDino.get());
  // Zero means no unit is in progress, so a full one begins. With a new rate of 45, 60 seconds
  // left become 45, while 20 stay 20.
  if (currentSingleProductionTimeLeft == 0 || currentSingleProductionTimeLeft > currentSingleProductionSpeedRate)
    currentSingleProductionTimeLeft = currentSingleProductionSpeedRate;
}

void FarmRecord::Claim() {
  if (amountProduced <= 0) return;
  ClaimSave claim;  // the food in the bag and the emptied farm, together
  if (!foodDataToProduce && skin()) foodDataToProduce = skin()->foodToProduce;
  RewardData reward;
  reward.rewardType = REWARD_TYPE::ITEM;
  reward.amount = amountProduced;
  reward.itemReward = eng::AssetRef<ItemData>(foodDataToProduce.get());
  RewardClass::GetReward(reward);
  if (skin() && skin()->productionMaxAmount > 0) {
    // Experience follows how full the farm was: 5 of 10 units with a base of 30 give 15.
    const float share = static_cast<float>(amountProduced) / static_cast<float>(skin()->productionMaxAmount);
    const int exp = eng::Mathf::RoundToInt(share * static_cast<float>(skin()->baseExpEarn));
    if (PlayerProgressionManager* progression = PlayerProgressionManager::instance.get()) progression->AddExp(exp);
  }
  // Cleared only now, since both the reward and the share read it.
  amountProduced = 0;
  OnProduceAmountChanged.Invoke(0);
  if (FarmEntityManager* manager = FarmEntityManager::instance.get())
    QuestClass::ManualCompleteQuest(manager->misi13ClaimFarmProduction.get());
  RunProduction();
  SaveFarms(false);
}

void FarmRecord::RunProduction() {
  if (_isActiveProduction || !activeDino || !activeDino->data) return;
  // Set before the event, so a subscriber that calls back into RunProduction returns at once.
  _isActiveProduction = true;
  if (skin()) foodDataToProduce = skin()->foodToProduce;
  OnRunProduction.Invoke(this, true);
  eng::Log::Debug("<color=green>FARM PRODUCTION RUN</color>");
}

void FarmRecord::StopProduction() {
  _isActiveProduction = false;
  OnRunProduction.Invoke(this, false);
  eng::Log::Debug("<color=red>FARM PRODUCTION STOP</color>");
  SaveFarms(true);
}

void FarmRecord::SetDinoWork(const OwnedDinoPtr& dino) {
  // The old worker is released before the new one is set; in the other order, assigning the same
  // dino again would leave it released.
  if (activeDino) activeDino->RemoveFromWork();
  if (dino) {
    dino->SetToWork();
    activeDinoID = dino->dinoOwnID;
    activeDino = dino;
    RunProduction();
  } else {
    // Id and pointer are cleared together, and before StopProduction, because that call already
    // saves.
    activeDinoID.clear();
    activeDino = nullptr;
    StopProduction();
  }
  OnDinoWorkSet.Invoke(activeDino);
  SaveFarms(true);
}

void FarmRecord::AddProductionItem(int amount) {
  amountProduced += amount;
  OnProduceAmountChanged.Invoke(amountProduced);
  SaveFarms(true);
}

int FarmRecord::SkipProductionTime(int s) {
  if (s == 0 || !activeDino || activeDino->currentHunger <= 0) return 0;
  // The first unit needs only the time it had left, later ones the full rate. With 20 left, a rate
  // of 45 and 120 seconds away, the remainder runs 100, 55, 10 and then below zero: three units,
  // if the worker stays fed and the farm has room.
  int interval = eng::Mathf::RoundToInt(currentSingleProductionTimeLeft);
  if (s < interval || GetIsMaxProduce()) return 0;
  const SkinDataSO_FarmProduction* farmSkin = skin();
  long long left = s;
  int units = 0;
  // Every unit pays one worker step, so the loop ends when the farm is full
  // or the worker starves, whatever the length of the time away.
  while (activeDino->currentHunger > 0 && !GetIsMaxProduce()) {
    activeDino->DinoProduceSingelFarmFood(farmSkin);
    left -= interval;
    if (left < 0 || activeDino->currentHunger <= 0 || GetIsMaxProduce()) break;
    amountProduced += 1;
    ++units;
    interval = eng::Mathf::RoundToInt(currentSingleProductionSpeedRate);
    // Without a skin the farm never becomes full, so the loop ends after one unit.
    if (!farmSkin) break;
  }
  // One event and one save cover the whole batch.
  if (units > 0) {
    OnProduceAmountChanged.Invoke(amountProduced);
    SaveFarms(true);
  }
  eng::Log::DebugWarning("Time Skip Production Result: " + std::to_string(units));
  return units;
}
