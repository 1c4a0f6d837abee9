/*
 * Holds one record per farm slot for the whole run and passes each change on to the scene farm
 * when the home scene has one. Loading copies the saved values first and, after a delay,
 * InitializeLoad turns the ids into slots, skins and workers and restarts production. Its closing
 * event then starts the catch-up, which credits seconds away from home and, once per run, the
 * seconds the game was closed. Leaving home notes the time and saves; coming back clears the
 * running flags and goes through the same initialization again.
 */
#include "ranch/FarmEntityManager.h"

#include <algorithm>

#include "core/databases/AllSkinDatabase.h"
#include "core/save/SaveManager.h"
#include "core/scenes/SceneHandlerManager.h"
#include "core/time/TimeManager.h"
#include "player/PlayerDataManager.h"
#include "quests/QuestClass.h"
#include "ranch/FarmEntity.h"
#include "ranch/FarmHandler.h"
#include "ranch/PlayerDinoManager.h"

void FarmEntityManager::Reflect(eng::FieldList<FarmEntityManager>& f) {
  f.Field("farmScene", &FarmEntityManager::farmScene)
      .Field("pricingData", &FarmEntityManager::pricingData)
      .Field("farmStatuses", &FarmEntityManager::farmStatuses)
      .Field("misi8BuyFarmField", &FarmEntityManager::misi8BuyFarmField)
      .Field("misi9SetDinoToWorkFarmField", &FarmEntityManager::misi9SetDinoToWorkFarmField)
      .Field("misi13ClaimFarmProduction", &FarmEntityManager::misi13ClaimFarmProduction);
}

void FarmEntityManager::Awake() { eng::ClaimPersistentSingleton(this, instance); }

void FarmEntityManager::Start() {
  // A second copy that did not become the instance must not subscribe, or scene changes and
  // catch-ups would be handled twice.
  if (instance.get() != this) return;
  OnLoadedInitializeSuccess.Subscribe([this] { CatchUpAfterInitialize(); }, this);
  if (SceneHandlerManager* scenes = SceneHandlerManager::Instance.get())
    scenes->OnSceneChanged.Subscribe([this](const ScenePortalSO* d) { OnSceneChanged(d); }, this);
}

void FarmEntityManager::OnDestroy() {
  // Both managers are looked up again and tested, since either may already be gone when this one
  // is torn down.
  if (SceneHandlerManager* scenes = SceneHandlerManager::Instance.get()) scenes->OnSceneChanged.UnsubscribeOwner(this);
  if (TimeManager* time = TimeManager::Instance.get()) time->OnLaunchTimeResolved.UnsubscribeOwner(this);
}

int FarmEntityManager::GetUnlockedFarmAmount() const {
  return static_cast<int>(
      std::count_if(farmStatuses.begin(), farmStatuses.end(), [](const FarmRecord& r) { return r.isUnlocked; }));
}

// The number of unlocked farms is the index of the next price: with two farms unlocked, costs[2],
// the third entry, is charged. The price therefore follows how many farms are owned, not which
// slot is being bought.
FarmCost FarmEntityManager::GetCostToUnlockNextFarm() const {
  const int next = GetUnlockedFarmAmount();
  if (!pricingData || next >= static_cast<int>(pricingData->costs.size())) return {};
  return pricingData->costs[static_cast<size_t>(next)];
}

// Matches by the slot asset itself, not by its id. The result points into farmStatuses, so adding
// or removing records would leave it dangling.
FarmRecord* FarmEntityManager::GetFarmStatus(const ShopItemDataSO_FarmSlot* slot) {
  if (!slot) return nullptr;
  for (FarmRecord& record : farmStatuses)
    if (record.farmIndex.get() == slot) return &record;
  return nullptr;
}

FarmEntity* FarmEntityManager::GetFarmEntity(const ShopItemDataSO_FarmSlot* slot) {
  FarmRecord* record = GetFarmStatus(slot);
  return record ? record->GetFarmEntity() : nullptr;
}

const SkinDataSO_FarmProduction* FarmEntityManager::GetCurrentSkin(const ShopItemDataSO_FarmSlot* slot) {
  FarmRecord* record = GetFarmStatus(slot);
  return record ? record->skin() : nullptr;
}

void FarmEntityManager::UnlockFarm(const ShopItemDataSO_FarmSlot* slot, bool autoClaimProduce) {
  // The index is tested here because the record is reached directly by farmEntityIndex, while
  // SetSkinFarm below finds it by slot asset; both must lead to the same record. An already
  // unlocked slot is not turned away here, as that test belongs to CanUnlockFarm.
  if (!slot || slot->farmEntityIndex < 0 || slot->farmEntityIndex >= static_cast<int>(farmStatuses.size())) {
    eng::Log::DebugWarning("CANNOT UNLOCK FARM: NO RECORD FOR THE SLOT");
    return;
  }
  farmStatuses[static_cast<size_t>(slot->farmEntityIndex)].Unlock();
  SetSkinFarm(slot, slot->defaultSkinToGetWhenFirstUnlocked.get(), autoClaimProduce);
  QuestClass::ManualCompleteQuest(misi8BuyFarmField.get());
}

bool FarmEntityManager::CanUnlockFarm(const ShopItemDataSO_FarmSlot* slot) const {
  if (!slot || slot->farmEntityIndex < 0 || slot->farmEntityIndex >= static_cast<int>(farmStatuses.size()))
    return false;
  return !farmStatuses[static_cast<size_t>(slot->farmEntityIndex)].isUnlocked;
}

void FarmEntityManager::UnlockFarm(const ShopItemDataSO* slot, bool autoClaimProduce) {
  // An item of another kind becomes null in the cast and ends in the warning of the overload
  // above.
  UnlockFarm(dynamic_cast<const ShopItemDataSO_FarmSlot*>(slot), autoClaimProduce);
}

void FarmEntityManager::SetSkinFarm(const ShopItemDataSO_FarmSlot* slot, const SkinDataSO_FarmProduction* skinData,
                                    bool autoClaimProduce) {
  FarmRecord* record = GetFarmStatus(slot);
  if (!record) return;
  // Read before record->SetSkin overwrites it; otherwise the old skin could no longer be released
  // below.
  const SkinDataSO_FarmProduction* previous = record->skin();
  record->SetSkin(skinData, autoClaimProduce);
  if (PlayerDataManager* player = PlayerDataManager::instance.get()) {
    player->UseSkin(skinData);
    if (previous) player->UnUseSkin(previous);
  }
}

void FarmEntityManager::SetWorkingDinoAtFarm(const ShopItemDataSO_FarmSlot* slot, const OwnedDinoPtr& dino) {
  FarmRecord* record = GetFarmStatus(slot);
  if (!record) return;
  // The scene farm gets the worker first, so it already has it when the record's SetDinoWork
  // starts production and raises OnRunProduction. The record also releases the previous worker.
  // Away from home there is no scene farm and only the record changes.
  if (FarmEntity* farm = record->GetFarmEntity()) farm->SetDinoWork(dino);
  record->SetDinoWork(dino);
  QuestClass::ManualCompleteQuest(misi9SetDinoToWorkFarmField.get());
}

void FarmEntityManager::RemoveWorkingDinoFromFarm(const ShopItemDataSO_FarmSlot* slot) {
  FarmRecord* record = GetFarmStatus(slot);
  if (!record) return;
  if (FarmEntity* farm = record->GetFarmEntity()) farm->SetDinoWork(nullptr);
  record->SetDinoWork(nullptr);
}

void FarmEntityManager::RemoveWorkingDinoFromFarm(const OwnedDinoPtr& dino) {
  if (!dino) return;
  for (FarmRecord& record : farmStatuses) {
    // Compares the own id rather than the pointer, so another object carrying the same id also
    // matches. Records whose worker has not been resolved yet are passed over.
    if (!record.activeDino || record.activeDino->dinoOwnID != dino->dinoOwnID) continue;
    if (FarmEntity* farm = record.GetFarmEntity()) farm->SetDinoWork(nullptr);
    record.SetDinoWork(nullptr);
  }
}

// Searches the saved id instead of the activeDino pointer, so it also answers between Load and
// InitializeLoad, when the pointers are not set. That is why the name for the log has to be
// guarded.
bool FarmEntityManager::CheckIfThisDinoIsInFarm(const std::string& dinoOwnID) const {
  for (const FarmRecord& record : farmStatuses)
    if (record.activeDinoID == dinoOwnID) {
      const std::string name =
          record.activeDino && record.activeDino->data ? record.activeDino->data->dinoName : std::string();
      eng::Log::DebugWarning("ADA: " + name);
      return true;
    }
  eng::Log::DebugWarning("Ga ADA: " + dinoOwnID);
  return false;
}

void FarmEntityManager::AnyFarmClaimedProduction() { QuestClass::ManualCompleteQuest(misi13ClaimFarmProduction.get()); }

std::vector<FarmStatus> FarmEntityManager::GetFarmsToSave() const {
  std::vector<FarmStatus> out;
  out.reserve(farmStatuses.size());
  // The cast copies just the FarmStatus part; pointers, events and the running flag stay out of
  // the save.
  for (const FarmRecord& record : farmStatuses) out.push_back(static_cast<const FarmStatus&>(record));
  return out;
}

// Saved entries are matched to the existing records by farmIndexId. An entry without a record is
// dropped, and a record without an entry keeps the values it has.
void FarmEntityManager::Load(std::vector<FarmStatus> loaded) {
  for (FarmRecord& record : farmStatuses)
    for (const FarmStatus& saved : loaded)
      if (saved.farmIndexId == record.farmIndexId)
        record.LoadData(saved.isUnlocked, saved.farmIndexId, saved.skinFarmID, saved.activeDinoID, saved.amountProduced,
                        saved.currentSingleProductionSpeedRate, saved.currentSingleProductionTimeLeft);
  // LoadData filled in plain values and ids only; resolving them has to wait for the delayed
  // InitializeLoad.
  StartCoroutine(InitializeAfterDelay());
}

eng::Routine FarmEntityManager::InitializeAfterDelay() {
  co_await eng::WaitForSeconds{kInitializeDelay};
  InitializeLoad();
}

// Runs after a load and on each return home, so each step must bear being repeated on records that
// are already filled.
void FarmEntityManager::InitializeLoad() {
  PlayerDinoManager* registry = PlayerDinoManager::instance.get();
  for (FarmRecord& record : farmStatuses) {
    FarmEntity* farm = record.GetFarmEntity();
    if (FarmIndexDatabase* slots = FarmIndexDatabase::instance.get())
      if (const ShopItemDataSO_FarmSlot* slot = slots->GetFarmIndex(record.farmIndexId))
        record.farmIndex = eng::AssetRef<ShopItemDataSO_FarmSlot>(slot);
    if (!record.skinFarmID.empty()) {
      const AllSkinDatabase* skins = AllSkinDatabase::instance.get();
      const SkinDataSO* found = skins ? skins->GetSkinData(record.skinFarmID) : nullptr;
      record.currentSkinFarm =
          eng::AssetRef<SkinDataSO_FarmProduction>(dynamic_cast<const SkinDataSO_FarmProduction*>(found));
    }
    if (!record.isUnlocked) {
      if (farm) farm->LockFarm();
      // A locked farm gets no skin, worker or production.
      continue;
    }
    if (farm) farm->UnlockFarm();
    // Goes to the scene farm directly, because record.SetSkin would also start production, before
    // the worker is resolved, and write a save.
    if (farm && record.skin()) farm->SetSkin(record.skin());
    record.activeDino =
        registry && !record.activeDinoID.empty() ? registry->GetDinoStatus(record.activeDinoID) : nullptr;
    if (record.activeDino) {
      // Set directly rather than through record.SetDinoWork, which would release the worker first
      // and save for every farm.
      record.activeDino->isWorking = true;
      if (farm) farm->SetDinoWork(record.activeDino);
    }
    if (record.skin() && record.activeDino) {
      // A starved worker is shown asleep and production stays off; SkipProductionTime credits
      // nothing for it either.
      if (record.activeDino->currentHunger <= 0) {
        if (farm && farm->GetProduction()) farm->GetProduction()->SetSleepDinoAnim();
        eng::Log::DebugWarning("SLEEP FARM");
      } else {
        // Does nothing while the record still counts as running, which is why OnSceneChanged
        // clears that flag before this runs again.
        record.RunProduction();
        eng::Log::DebugWarning("RUN FARM");
      }
    }
  }
  // Must come after the loop: the catch-up it starts adds nothing to a record whose activeDino is
  // still null.
  OnLoadedInitializeSuccess.Invoke();
}

void FarmEntityManager::SkipAllProductionTime(int seconds) {
  for (FarmRecord& record : farmStatuses) record.SkipProductionTime(seconds);
}

void FarmEntityManager::CatchUpAfterInitialize() {
  // Leaving at second 300 and returning at 420 credits 120 seconds. After a plain load nobody has
  // left home, so the result is 0; clearing leftHome_ next keeps one absence from being credited
  // twice.
  int away = leftHome_ ? inGameTimeComeback - inGameTimeLeft : 0;
  leftHome_ = false;
  SkipAllProductionTime(away);
  // The time the game was closed is credited once per run; later returns home stop here.
  if (flagCheckingOnlineGameLeft) return;
  TimeManager* time = TimeManager::Instance.get();
  // With no TimeManager the offline time counts as zero and is marked as done.
  if (!time || time->GetIsLaunchTimeResolved()) return ApplyOfflineCatchUp(time ? time->GetOnlineTimePassed() : 0);
  // A return home while the launch time is still pending must not subscribe a second time.
  if (waitingForLaunchTime_) return;
  // The offline seconds are credited when the launch's web time arrives.
  waitingForLaunchTime_ = true;
  launchTimeSub_ = time->OnLaunchTimeResolved.Subscribe(
      [this](int seconds) {
        // The handler removes itself by its stored id, so it serves a single launch result.
        if (TimeManager* t = TimeManager::Instance.get()) t->OnLaunchTimeResolved.Unsubscribe(launchTimeSub_);
        waitingForLaunchTime_ = false;
        if (!flagCheckingOnlineGameLeft) ApplyOfflineCatchUp(seconds);
      },
      this);
}

void FarmEntityManager::ApplyOfflineCatchUp(int seconds) {
  flagCheckingOnlineGameLeft = true;
  SkipAllProductionTime(seconds);
}

// Entering the farm scene is a return home; any other destination, a null one included, counts as
// leaving.
void FarmEntityManager::OnSceneChanged(const ScenePortalSO* destination) {
  TimeManager* time = TimeManager::Instance.get();
  const int now = time ? time->GetTimeElapsedInSecondINT() : 0;
  if (destination && farmScene && destination->sceneName == farmScene->sceneName) {
    // The records in memory stay the truth for the run (see the pens); the
    // farms' routines ended with the scene, so every record starts again.
    for (FarmRecord& record : farmStatuses) record.setIsActiveProduction(false);
    // Set before the coroutine starts, because CatchUpAfterInitialize subtracts inGameTimeLeft
    // from it.
    inGameTimeComeback = now;
    StartCoroutine(InitializeAfterDelay());
    return;
  }
  inGameTimeLeft = now;
  leftHome_ = true;
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveFarms(false);
}
