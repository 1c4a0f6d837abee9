#include "quests/AchievementManager.h"

#include <algorithm>

#include "core/save/SaveManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerProgressionManager.h"
#include "quests/AchievementDatabase.h"
#include "quests/SavedRecordsReconcile.h"

void SaveAchievementArea() {
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveAchievement(true);
}

// ClaimAchievement uses this one, so the claim is written before AchievementClass::Claimed grants
// the reward.
void WriteAchievementAreaNow() {
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveAchievementNow(true);
}

void AchievementManager::Reflect(eng::FieldList<AchievementManager>& f) {
  f.Field("iconUnlockKandang", &AchievementManager::iconUnlockKandang)
      .Field("iconUnlockFarm", &AchievementManager::iconUnlockFarm)
      .Field("iconBuyDinoTotal", &AchievementManager::iconBuyDinoTotal)
      .Field("iconEarnGoldTotal", &AchievementManager::iconEarnGoldTotal)
      .Field("iconEarnDiamondTotal", &AchievementManager::iconEarnDiamondTotal)
      .Field("iconButchTotal", &AchievementManager::iconButchTotal)
      .Field("dinoBuyTotal", &AchievementManager::dinoBuyTotal)
      .Field("earnGoldTotal", &AchievementManager::earnGoldTotal)
      .Field("earnDiamondTotal", &AchievementManager::earnDiamondTotal)
      .Field("butchDinoTotal", &AchievementManager::butchDinoTotal)
      .Field("allDinoKilled", &AchievementManager::allDinoKilled)
      .Field("allDinoCaptured", &AchievementManager::allDinoCaptured);
}

void AchievementManager::Awake() {
  // A duplicate manager stops here, and so neither builds lists nor takes over the icon source.
  if (!eng::ClaimPersistentSingleton(this, instance)) return;
  // The shipped lists are built from the achievement database beside the
  // manager, the way the authoring tool fills them.
  if (allAchievementStatus.empty())
    if (AchievementDatabase* db = GetComponent<AchievementDatabase>()) {
      // InitializeSecond does nothing without its manager, so the link is set first.
      db->achievementManager = this;
      db->InitializeSecond();
    }
  // The icon source is static and may outlive this manager, so it holds a handle and answers with
  // an empty name once the manager is gone.
  eng::Handle<AchievementManager> self(this);
  AchievementDataSO::managerIconSource = [self](ACHIEVEMENT_TODO goal) -> std::string {
    AchievementManager* m = self.get();
    if (!m) return {};
    switch (goal) {
      case ACHIEVEMENT_TODO::UNLOCK_KANDANG_TOTAL:
        return m->iconUnlockKandang;
      case ACHIEVEMENT_TODO::UNLOCK_FARM_TOTAL:
        return m->iconUnlockFarm;
      case ACHIEVEMENT_TODO::BUY_DINO_TOTAL:
        return m->iconBuyDinoTotal;
      case ACHIEVEMENT_TODO::EARN_GOLD_TOTAL:
        return m->iconEarnGoldTotal;
      case ACHIEVEMENT_TODO::EARN_DIAMOND_TOTAL:
        return m->iconEarnDiamondTotal;
      case ACHIEVEMENT_TODO::BUTCH_DINO_TOTAL:
        return m->iconButchTotal;
      // Goals without an icon on the manager, such as kills and captures, get an empty name.
      default:
        return {};
    }
  };
}

void AchievementManager::Start() {
  // Only the registered instance may subscribe and activate; a duplicate would measure its own
  // lists on each event.
  if (instance.get() != this) return;
  // MeasureGoal looks both instances up again if they are still null here.
  playerProgressionManager = PlayerProgressionManager::instance.get();
  playerDataManager = PlayerDataManager::instance.get();
  AchievementClass::OnAchievementCompleted.Subscribe([this](AchievementStatus*) { UpdateAllAchievementProgress(); },
                                                     this);
  // A claim may have just activated records whose goal is already partly or fully met by the
  // running totals, so they are measured at once.
  AchievementClass::OnAchievementClaimed.Subscribe([this](AchievementStatus*) { UpdateAllAchievementProgress(); },
                                                   this);
  subscribed_ = true;
  // Saved progress comes first: an achievement activated before the load
  // would be dropped from the active list when the load replaced it.
  SaveManager* save = SaveManager::Instance.get();
  if (save && !save->HasLoaded()) {
    eng::Handle<AchievementManager> self(this);
    save->OnLoadCompleted.Subscribe(
        [self] {
          AchievementManager* m = self.get();
          if (!m) return;
          // Dropped on the first load, so a later one does not run the activation again from here.
          if (SaveManager* s = SaveManager::Instance.get()) s->OnLoadCompleted.UnsubscribeOwner(m);
          m->AutoAddActiveAchievement();
        },
        this);
    return;
  }
  AutoAddActiveAchievement();
}

void AchievementManager::OnDestroy() {
  if (SaveManager* save = SaveManager::Instance.get()) save->OnLoadCompleted.UnsubscribeOwner(this);
  // A manager that never got past the instance check in Start has nothing to remove from the
  // static events.
  if (!subscribed_) return;
  // These events outlive the manager and their lambdas hold a raw this, so leaving them subscribed
  // would call into a destroyed object.
  AchievementClass::OnAchievementCompleted.UnsubscribeOwner(this);
  AchievementClass::OnAchievementClaimed.UnsubscribeOwner(this);
}

// ---- counters ---------------------------------------------------------------------

DinoAchievementStatus* AchievementManager::DinoCounter(const DinoDataSO* dino) {
  // The result points into the vector, so use it at once: rebuilding the list invalidates it. A
  // null dino matches nothing, not even an entry whose asset is missing.
  for (auto& s : specificDinoStatus)
    if (dino && s.data.get() == dino) return &s;
  return nullptr;
}

ItemAchievementStatus* AchievementManager::ItemCounter(const ItemData* item) {
  for (auto& s : specificItemStatus)
    if (item && s.itemData.get() == item) return &s;
  return nullptr;
}

void AchievementManager::AddDinoKilled(const DinoDataSO* dino, int amount) {
  allDinoKilled += amount;
  if (DinoAchievementStatus* s = DinoCounter(dino)) s->killedAmount += 1;
  UpdateAllAchievementProgress();
}

void AchievementManager::AddDinoCaptured(const DinoDataSO* dino, int amount) {
  allDinoCaptured += amount;
  if (DinoAchievementStatus* s = DinoCounter(dino)) s->capturedAmount += 1;
  UpdateAllAchievementProgress();
}

void AchievementManager::AddDinoBuy(const DinoDataSO* dino, int amount) {
  dinoBuyTotal += amount;
  // A species missing from the list still counts towards the total above; only its own counter is
  // skipped.
  if (DinoAchievementStatus* s = DinoCounter(dino)) s->buyTotalAmount += amount;
  UpdateAllAchievementProgress();
}

void AchievementManager::AddDinoButch(const DinoDataSO* dino, int amount) {
  butchDinoTotal += amount;
  if (DinoAchievementStatus* s = DinoCounter(dino)) s->butchTotalAmount += amount;
  UpdateAllAchievementProgress();
}

void AchievementManager::AddItemCollected(const ItemData* item, int amount) {
  if (ItemAchievementStatus* s = ItemCounter(item)) s->collectedAmount += amount;
  UpdateAllAchievementProgress();
  eng::Log::DebugWarning("ADD ITEM ACHIEVED: " + (item ? item->GetItemName() : std::string()) + ": " +
                         std::to_string(amount));
}

void AchievementManager::AddCurrencyEarn(Cost cost) {
  switch (cost.currencyType) {
    case CURRENCY_TYPE::GOLD:
      AddGoldEarn(cost.amount);
      break;
    case CURRENCY_TYPE::DIAMOND:
      AddDiamondEarn(cost.amount);
      break;
    // Other currencies have no total here, so they are neither counted nor measured.
    default:
      break;
  }
}

void AchievementManager::AddGoldEarn(int amount) {
  earnGoldTotal += amount;
  UpdateAllAchievementProgress();
}

void AchievementManager::AddDiamondEarn(int amount) {
  earnDiamondTotal += amount;
  UpdateAllAchievementProgress();
}

// ---- lookups ------------------------------------------------------------------------

DinoAchievementStatus AchievementManager::GetDinoAchievementStatus(const DinoDataSO* dino) const {
  // Gives a copy, and a default record for an unknown or null species, so MeasureGoal can read a
  // field without a null check.
  for (const auto& s : specificDinoStatus)
    if (dino && s.data.get() == dino) return s;
  return {};
}

ItemAchievementStatus AchievementManager::GetItemAchievementStatus(const ItemData* item) const {
  for (const auto& s : specificItemStatus)
    if (item && s.itemData.get() == item) return s;
  return {};
}

AchievementStatus* AchievementManager::GetAchievementStatus(const AchievementDataSO* data) const {
  // Matches by asset pointer, for callers in play; FindRecord matches by id, because a save holds
  // no usable pointers.
  for (const auto& s : allAchievementStatus)
    if (data && s->achievementData.get() == data) return s.get();
  return nullptr;
}

AchievementStatus* AchievementManager::FindRecord(const std::string& id) const {
  for (const auto& s : allAchievementStatus)
    if (s->achivementID == id) return s.get();
  return nullptr;
}

std::vector<AchievementStatus*> AchievementManager::GetAllNotTakenAchievementStatus() const {
  std::vector<AchievementStatus*> out;
  // Records already marked active are left out, so AutoAddActiveAchievement does not list them
  // twice.
  for (const auto& s : allAchievementStatus)
    if (!s->isActive && !s->isCompleted && !s->isClaimed) out.push_back(s.get());
  return out;
}

bool AchievementManager::IsAnyCompletedQuestNotClaimedYet() const {
  // The active list is enough, since a completed record stays in it until ClaimAchievement removes
  // it.
  return std::any_of(activeAchievementStatus.begin(), activeAchievementStatus.end(),
                     [](const AchievementStatus* s) { return s->isCompleted && !s->isClaimed; });
}

// ---- activation, measuring, claims ---------------------------------------------------

void AchievementManager::AutoAddActiveAchievement() {
  for (AchievementStatus* s : GetAllNotTakenAchievementStatus()) {
    if (!s->achievementData) continue;
    // Requirements ask for completion, not a claim. If a record needs A and B and only A is
    // completed, it is passed over now and tried again at the next claim or start.
    if (!AchievementClass::IsAchievementAlreadyAchieved(s->achievementData->requirements)) continue;
    s->SetActive();
    activeAchievementStatus.push_back(s);
  }
}

// Reads the running total afresh instead of adding to the record, so measuring twice cannot count
// a deed twice. Earlier deeds count too: with 12 kills made, a newly activated goal of 10 measures
// 12.
int AchievementManager::MeasureGoal(const AchievementDataSO* data) const {
  if (!data) return 0;
  switch (data->achievementToDo) {
    case ACHIEVEMENT_TODO::KILL_ANY_DINO:
      return allDinoKilled;
    case ACHIEVEMENT_TODO::KILL_SPECIFIC_DINO:
      return GetDinoAchievementStatus(data->dinoData.get()).killedAmount;
    case ACHIEVEMENT_TODO::CAPTURE_ANY_DINO:
      return allDinoCaptured;
    case ACHIEVEMENT_TODO::CAPTURE_SPECIFIC_DINO:
      return GetDinoAchievementStatus(data->dinoData.get()).capturedAmount;
    case ACHIEVEMENT_TODO::PLAYER_LEVELUP: {
      PlayerProgressionManager* p = playerProgressionManager.get();
      // Covers a manager that did not exist yet in Start or has been destroyed since.
      if (!p) p = PlayerProgressionManager::instance.get();
      return p ? p->playerLevel : 0;
    }
    case ACHIEVEMENT_TODO::SLINGSHOT_LEVELUP: {
      PlayerDataManager* p = playerDataManager.get();
      if (!p) p = PlayerDataManager::instance.get();
      return p ? p->GetSlingshotLevel() : 0;
    }
    case ACHIEVEMENT_TODO::LASSSO_LEVELUP: {
      PlayerDataManager* p = playerDataManager.get();
      if (!p) p = PlayerDataManager::instance.get();
      return p ? p->GetLassoLevel() : 0;
    }
    case ACHIEVEMENT_TODO::UNLOCK_KANDANG_TOTAL:
      // The shelter and farm amounts come from callbacks; while one is unset, its goal measures 0.
      return unlockedShelterAmount ? unlockedShelterAmount() : 0;
    case ACHIEVEMENT_TODO::UNLOCK_FARM_TOTAL:
      return unlockedFarmAmount ? unlockedFarmAmount() : 0;
    case ACHIEVEMENT_TODO::BUY_DINO_TOTAL:
      return dinoBuyTotal;
    case ACHIEVEMENT_TODO::EARN_GOLD_TOTAL:
      return earnGoldTotal;
    case ACHIEVEMENT_TODO::EARN_DIAMOND_TOTAL:
      return earnDiamondTotal;
    case ACHIEVEMENT_TODO::COLLECT_ITEMS_TOTAL:
      // This is the counter of the goal's own item, not a sum over all items.
      return GetItemAchievementStatus(data->itemData.get()).collectedAmount;
    case ACHIEVEMENT_TODO::BUTCH_DINO_TOTAL:
      return butchDinoTotal;
  }
  // Reached only by a goal value that has no case above.
  return 0;
}

void AchievementManager::UpdateAllAchievementProgress() {
  // A completion inside the walk measures everything again before the walk
  // goes on, and a claim panel may reorder the list between walks: the
  // length is read afresh at every step.
  for (size_t i = 0; i < activeAchievementStatus.size(); ++i) {
    AchievementStatus* s = activeAchievementStatus[i];
    // The record's own target is passed back, so only the amount is new. The pointer s stays valid
    // if the list changes during the call, because allAchievementStatus owns the record.
    s->SetProgression(MeasureGoal(s->achievementData.get()), s->targetProgress);
  }
}

void AchievementManager::ClaimAchievement(AchievementStatus* status) {
  if (!status) return;
  status->Claim();
  const std::string id = status->achivementID;
  // Compares ids rather than pointers, so a status that is a copy of the record still clears the
  // active entry.
  std::erase_if(activeAchievementStatus, [&](const AchievementStatus* s) { return s->achivementID == id; });
  // Written before new records are activated. If the game quits right after, the next start
  // activates them again from the completed flags.
  WriteAchievementAreaNow();
  AutoAddActiveAchievement();
}

// ---- save area ------------------------------------------------------------------------

AchievementValues AchievementManager::GetAchievementsToSave() const {
  AchievementValues v;
  v.dinoBuyTotal = dinoBuyTotal;
  v.earnGoldTotal = earnGoldTotal;
  v.earnDiamondTotal = earnDiamondTotal;
  v.butchDinoTotal = butchDinoTotal;
  v.allDinoKill = allDinoKilled;
  v.allDinoCapture = allDinoCaptured;
  v.specificDinoStatuses = specificDinoStatus;
  v.specificItemStatuses = specificItemStatus;
  // The records are copied, so later play cannot alter the saved values. An active record goes
  // into both lists, and Load brings the two together again.
  for (const auto& s : allAchievementStatus) v.allStatus.push_back(*s);
  for (const AchievementStatus* s : activeAchievementStatus) v.activeStatus.push_back(*s);
  return v;
}

void AchievementManager::Load(int loadedDinoBuyTotal, int loadedEarnGoldTotal, int loadedEarnDiamondTotal,
                              int loadedButchDinoTotal, int allDinoKill, int allDinoCapture,
                              std::vector<DinoAchievementStatus> loadedSpecificDinoStatuses,
                              std::vector<ItemAchievementStatus> loadedSpecificItemStatus,
                              std::vector<AchievementStatus> allStatus, std::vector<AchievementStatus> activeStatus) {
  dinoBuyTotal = loadedDinoBuyTotal;
  earnGoldTotal = loadedEarnGoldTotal;
  earnDiamondTotal = loadedEarnDiamondTotal;
  butchDinoTotal = loadedButchDinoTotal;
  allDinoKilled = allDinoKill;
  allDinoCaptured = allDinoCapture;
  for (auto& s : specificDinoStatus)
    for (const auto& q : loadedSpecificDinoStatuses)
      if (q.dinoID == s.dinoID) {
        s.killedAmount = q.killedAmount;
        s.capturedAmount = q.capturedAmount;
        s.buyTotalAmount = q.buyTotalAmount;
        s.butchTotalAmount = q.butchTotalAmount;
      }
  for (auto& s : specificItemStatus)
    for (const auto& q : loadedSpecificItemStatus)
      if (q.itemID == s.itemID) {
        s.collectedAmount = q.collectedAmount;
        eng::Log::DebugWarning("ID: " + q.itemID + " |" + std::to_string(q.collectedAmount));
      }

  // Each saved record finds its achievement by its own id; one the game no
  // longer has is dropped (with a warning) instead of kept without a goal.
  activeAchievementStatus = ReconcileSavedRecords(
      allStatus, activeStatus, &AchievementStatus::achivementID,
      [this](const std::string& id) { return FindRecord(id); }, "achievement");
  StartCoroutine(MeasureAfterLoad());
}

eng::Routine AchievementManager::MeasureAfterLoad() {
  // Some goals read levels and unlock amounts held by other objects, so measuring waits for the
  // end of the frame and half a second more, which leaves those time to take their loaded values.
  // A counter or event may still trigger a measure sooner.
  co_await eng::WaitForEndOfFrame{};
  co_await eng::WaitForSeconds{0.5f};
  UpdateAllAchievementProgress();
}
