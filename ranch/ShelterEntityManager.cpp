/*
 * Keeps the records of the pens in memory across scenes and ties them to the pens in the scene,
 * the save data, the quests and the clock. Load copies saved fields into the records, and after a
 * delay InitializeLoad turns their ids into assets and dinos, refills the pens and raises
 * OnLoadedInitializeSuccess, which credits production for the time away. Adding, removing and
 * reskinning go to the scene pen if there is one and then to the record, so they also work outside
 * the home scene. A change to another scene stamps the clock and saves, while a return home
 * rebuilds the pens from memory.
 */
#include "ranch/ShelterEntityManager.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "core/databases/AllSkinDatabase.h"
#include "core/notifications/NotificationManager.h"
#include "core/save/SaveManager.h"
#include "core/scenes/SceneHandlerManager.h"
#include "core/settings/LoadLocalize.h"
#include "core/time/TimeManager.h"
#include "economy/RewardClass.h"
#include "player/PlayerDataManager.h"
#include "quests/QuestClass.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterHandler.h"

void ShelterEntityManager::Reflect(eng::FieldList<ShelterEntityManager>& f) {
  f.Field("shelterScene", &ShelterEntityManager::shelterScene)
      .Field("baseDinoShelterModel", &ShelterEntityManager::baseDinoShelterModel)
      .Field("shelterStatuses", &ShelterEntityManager::shelterStatuses)
      .Field("messageShelterMaxCapacity", &ShelterEntityManager::messageShelterMaxCapacity)
      .Field("misi5AddDeinobiToShelter", &ShelterEntityManager::misi5AddDeinobiToShelter)
      .Field("misi10AddDeinobiToShelter", &ShelterEntityManager::misi10AddDeinobiToShelter)
      .Field("misi11ButchDino", &ShelterEntityManager::misi11ButchDino)
      .Field("ableToFeedDirectly", &ShelterEntityManager::ableToFeedDirectly)
      .Field("misi12ClaimProduction", &ShelterEntityManager::misi12ClaimProduction);
}

void ShelterEntityManager::Awake() { eng::ClaimPersistentSingleton(this, instance); }

void ShelterEntityManager::Start() {
  // Only the instance that holds the singleton listens; a second one would also answer scene
  // changes, with saves and rebuilds of its own.
  if (instance.get() != this) return;
  initializedSub_ = OnLoadedInitializeSuccess.Subscribe([this] { CatchUpAfterInitialize(); }, this);
  if (SceneHandlerManager* scenes = SceneHandlerManager::Instance.get())
    sceneSub_ = scenes->OnSceneChanged.Subscribe([this](const ScenePortalSO* d) { OnSceneChanged(d); }, this);
}

void ShelterEntityManager::OnDestroy() {
  if (SceneHandlerManager* scenes = SceneHandlerManager::Instance.get()) scenes->OnSceneChanged.UnsubscribeOwner(this);
  // The subscription made in CatchUpAfterInitialize may still be waiting for the launch time, and
  // its callback captures this object.
  if (TimeManager* time = TimeManager::Instance.get()) time->OnLaunchTimeResolved.UnsubscribeOwner(this);
}

ShelterRecord* ShelterEntityManager::GetShelterStatus(const ShopItemDataSO_ShelterSlot* slot) {
  // Matched on the record's own slot, so the records answer in every scene,
  // not only while the home scene's pens are there to ask.
  if (!slot) return nullptr;
  // The result points into shelterStatuses and is valid only until that list is resized. A record
  // whose shelterIndex is not set yet cannot be found here; ResolveRecord sets it from the saved
  // id.
  for (ShelterRecord& record : shelterStatuses)
    if (record.shelterIndex.get() == slot) return &record;
  return nullptr;
}

const SkinDataSO_Shelter* ShelterEntityManager::GetCurrentSkin(const ShopItemDataSO_ShelterSlot* slot) {
  ShelterRecord* record = GetShelterStatus(slot);
  return record ? record->skin() : nullptr;
}

ShelterEntity* ShelterEntityManager::GetShelterEntity(const ShopItemDataSO_ShelterSlot* slot) {
  ShelterRecord* record = GetShelterStatus(slot);
  return record ? record->GetShelterEntity() : nullptr;
}

int ShelterEntityManager::GetUnlockedShelterAmount() const {
  return static_cast<int>(std::count_if(shelterStatuses.begin(), shelterStatuses.end(),
                                        [](const ShelterRecord& r) { return r.isUnlocked; }));
}

void ShelterEntityManager::UnlockShelter(const ShopItemDataSO_ShelterSlot* slot) {
  // The record is picked by position here, not by matching the slot, so the order of
  // shelterStatuses has to agree with shelterEntityIndex. With 6 records the indices 0 to 5 are
  // accepted.
  if (!slot || slot->shelterEntityIndex < 0 || slot->shelterEntityIndex >= static_cast<int>(shelterStatuses.size())) {
    eng::Log::DebugWarning("CANNOT UNLOCK SHELTER: NO RECORD FOR THE SLOT");
    return;
  }
  shelterStatuses[static_cast<size_t>(slot->shelterEntityIndex)].Unlock();
  SetSkinShelter(slot, slot->defaultSkinToGetWhenFirstUnlocked.get());
}

bool ShelterEntityManager::CanUnlockShelter(const ShopItemDataSO_ShelterSlot* slot) const {
  if (!slot || slot->shelterEntityIndex < 0 || slot->shelterEntityIndex >= static_cast<int>(shelterStatuses.size()))
    return false;
  return !shelterStatuses[static_cast<size_t>(slot->shelterEntityIndex)].isUnlocked;
}

void ShelterEntityManager::UnlockShelter(const ShopItemDataSO* slot) {
  // An item of another kind casts to null, which the slot overload answers with a warning and no
  // change.
  UnlockShelter(dynamic_cast<const ShopItemDataSO_ShelterSlot*>(slot));
}

void ShelterEntityManager::SetSkinShelter(const ShopItemDataSO_ShelterSlot* slot, const SkinDataSO_Shelter* skin) {
  ShelterRecord* record = GetShelterStatus(slot);
  if (!record) return;
  // Read before the record takes the new skin, because afterwards the old one could no longer be
  // handed to UnUseSkin.
  const SkinDataSO_Shelter* previous = record->skin();
  if (ShelterEntity* pen = record->GetShelterEntity()) pen->SetSkin(skin);
  record->SetSkin(skin);
  if (PlayerDataManager* player = PlayerDataManager::instance.get()) {
    player->UseSkin(skin);
    if (previous) player->UnUseSkin(previous);
  }
}

std::string ShelterEntityManager::GetMaxCapacityMessage() const {
  return LoadLocalize::LoadString(messageShelterMaxCapacity, "Kandang penuh");
}

void ShelterEntityManager::AddDinoToShelter(const ShopItemDataSO_ShelterSlot* slot, const OwnedDinoPtr& dino,
                                            bool isAddFromEvo, bool& isSuccess) {
  // Cleared first so that each early return below reports failure.
  isSuccess = false;
  ShelterRecord* record = GetShelterStatus(slot);
  if (!record || !dino) return;
  const int size = dino->data ? dino->data->dinoSize : 0;
  // Room is counted in dinoSize, not in heads. With a capacity of 10 and 8 in use, a dino of size
  // 2 still fits and one of size 3 is refused. A dino without data counts as size 0.
  if (record->maxDinoCapacity < size + record->currentDinoCapacity) {
    if (NotificationManager* toasts = NotificationManager::instance.get())
      toasts->AddWarningToQueue(GetMaxCapacityMessage());
    if (isAddFromEvo) RewardClass::GetRewardOnlyUINoData(dino->data.get(), 1);
    return;
  }
  if (ShelterEntity* pen = record->GetShelterEntity()) pen->AddDinoToShelter(dino);
  record->AddDinoToShelter(dino);
  QuestClass::ManualCompleteQuest(misi5AddDeinobiToShelter.get());
  QuestClass::ManualCompleteQuest(misi10AddDeinobiToShelter.get());
  isSuccess = true;
}

// Compares the dino pointer, whereas the one-argument RemoveDinoFromShelter compares dinoOwnID and
// so also accepts another object with the same id.
ShelterRecord* ShelterEntityManager::FindRecordHolding(const OwnedDinoPtr& dino) {
  if (!dino) return nullptr;
  for (ShelterRecord& record : shelterStatuses)
    if (std::find(record.activeDinoStatuses.begin(), record.activeDinoStatuses.end(), dino) !=
        record.activeDinoStatuses.end())
      return &record;
  return nullptr;
}

void ShelterEntityManager::RemoveDinoFromShelter(const ShopItemDataSO_ShelterSlot* /*slot*/, const OwnedDinoPtr& dino,
                                                 bool& isSuccess) {
  isSuccess = false;
  // The slot argument is ignored: the record is found through the dino itself, so the dino is
  // released from wherever it is really kept.
  ShelterRecord* record = FindRecordHolding(dino);
  if (!record) return;
  // Outside the home scene there is no pen dino to take away, but the
  // record still lets the dino go.
  if (ShelterEntity* pen = record->GetShelterEntity()) pen->RemoveDinoFromShelter(dino);
  record->RemoveDinoFromShelter(dino);
  isSuccess = true;
}

void ShelterEntityManager::RemoveDinoFromShelter(const OwnedDinoPtr& dino) {
  if (!dino) return;
  for (ShelterRecord& record : shelterStatuses)
    for (const auto& kept : record.activeDinoStatuses)
      if (kept && kept->dinoOwnID == dino->dinoOwnID) {
        // Takes its own copy because kept refers into the list that the removal changes. For the
        // same reason the method returns right after it instead of continuing the loop.
        OwnedDinoPtr held = kept;
        if (ShelterEntity* pen = record.GetShelterEntity()) pen->RemoveDinoFromShelter(held);
        record.RemoveDinoFromShelter(held);
        return;
      }
}

void ShelterEntityManager::RemoveDinoFromShelterOnlyData(const ShopItemDataSO_ShelterSlot* /*slot*/,
                                                         const OwnedDinoPtr& dino) {
  // Unlike the other removals this does not tell the scene pen, so a model standing there is not
  // taken away by this call.
  if (ShelterRecord* record = FindRecordHolding(dino)) record->RemoveDinoFromShelter(dino);
}

bool ShelterEntityManager::CheckIfThisDinoIsInShelter(const std::string& dinoOwnID) const {
  for (const ShelterRecord& record : shelterStatuses)
    for (const auto& kept : record.activeDinoStatuses)
      if (kept && kept->dinoOwnID == dinoOwnID) return true;
  return false;
}

void ShelterEntityManager::UpdateAllShelterStatuses() {
  for (ShelterRecord& record : shelterStatuses) record.UpdateStatus();
}

void ShelterEntityManager::VillainStartAttackShelter(const ShopItemDataSO_ShelterSlot* slot,
                                                     VillainVillager* attacker) {
  ShelterRecord* record = GetShelterStatus(slot);
  if (!record) return;
  // The toast belongs to the change from calm to attacked, so further attackers add none while the
  // flag is set. OnShelterAttacked is still raised for each call.
  if (!record->beingAttacked)
    if (NotificationManager* toasts = NotificationManager::instance.get())
      toasts->AddWarningToQueue("Your Shelter Being Attacked");
  record->beingAttacked = true;
  OnShelterAttacked.Invoke(attacker);
}

void ShelterEntityManager::VillainFinishAttackShelter(const ShopItemDataSO_ShelterSlot* slot,
                                                      VillainVillager* /*attacker*/) {
  if (ShelterRecord* record = GetShelterStatus(slot)) record->beingAttacked = false;
}

eng::Transform* ShelterEntityManager::TryGettingViewplaceForNPCOnShelter() {
  if (shelterStatuses.empty()) return nullptr;
  // A draw is wasted when the pen is not in the scene, is locked or gives no spot, so callers must
  // accept null after 99 tries. UpdateEntity runs first because GetViewingPlace relies on the
  // pen's stored record.
  for (int attempt = 0; attempt < 99; ++attempt) {
    ShelterRecord& record = shelterStatuses[eng::Random::Range(0, static_cast<int>(shelterStatuses.size()))];
    ShelterEntity* pen = record.GetShelterEntity();
    if (!pen) continue;
    pen->UpdateEntity();
    if (eng::Transform* place = pen->GetViewingPlace()) return place;
  }
  return nullptr;
}

void ShelterEntityManager::AnyDinoButched() { QuestClass::ManualCompleteQuest(misi11ButchDino.get()); }

void ShelterEntityManager::AnyShelterClaimedProduction() {
  QuestClass::ManualCompleteQuest(misi12ClaimProduction.get());
}

std::vector<ShelterStatus> ShelterEntityManager::GetSheltersToSave() const {
  std::vector<ShelterStatus> out;
  out.reserve(shelterStatuses.size());
  // The cast cuts each record down to its ShelterStatus base, so what ShelterRecord adds on top
  // does not reach the save.
  for (const ShelterRecord& record : shelterStatuses) out.push_back(static_cast<const ShelterStatus&>(record));
  return out;
}

// Saved entries are matched by shelterIndexId, not by position: one without a record is dropped,
// and a record without an entry keeps its present values. Dinos and skins are still plain ids at
// this point, and the delayed InitializeLoad resolves them. The pending flag makes that run check
// the loaded data.
void ShelterEntityManager::Load(std::vector<ShelterStatus> loaded) {
  for (ShelterRecord& record : shelterStatuses)
    for (const ShelterStatus& saved : loaded)
      if (saved.shelterIndexId == record.shelterIndexId)
        record.LoadData(saved.isUnlocked, saved.shelterIndexId, saved.skinShelterID, saved.activeDinoIDs,
                        saved.currentGoldProductionRate, saved.amountProduced);
  reconcilePending_ = true;
  StartCoroutine(InitializeAfterDelay());
}

eng::Routine ShelterEntityManager::InitializeAfterDelay() {
  co_await eng::WaitForSeconds{kInitializeDelay};
  InitializeLoad();
}

// An unknown slot id leaves shelterIndex as it was. A skin id that is unknown or belongs to
// another kind of skin sets currentSkinShelter to null, but the id string itself stays in the
// record.
void ShelterEntityManager::ResolveRecord(ShelterRecord& record) {
  if (ShelterIndexDatabase* slots = ShelterIndexDatabase::instance.get())
    if (const ShopItemDataSO_ShelterSlot* slot = slots->GetShelterIndex(record.shelterIndexId))
      record.shelterIndex = eng::AssetRef<ShopItemDataSO_ShelterSlot>(slot);
  if (!record.skinShelterID.empty()) {
    const AllSkinDatabase* skins = AllSkinDatabase::instance.get();
    const SkinDataSO* skin = skins ? skins->GetSkinData(record.skinShelterID) : nullptr;
    record.currentSkinShelter = eng::AssetRef<SkinDataSO_Shelter>(dynamic_cast<const SkinDataSO_Shelter*>(skin));
  }
}

void ShelterEntityManager::InitializeLoad() {
  PlayerDinoManager* registry = PlayerDinoManager::instance.get();
  // The first rebuild after a load checks what the save holds; later ones
  // rebuild records this run kept sound.
  const bool reconcile = reconcilePending_;
  reconcilePending_ = false;
  bool mended = false;
  // Where each dino already lives: a farm's worker stays at its farm, and a
  // dino saved in two pens stays in the first.
  struct Home {
    std::string name;
    bool farm = false;
  };
  std::unordered_map<std::string, Home> livesIn;
  if (reconcile)
    if (FarmEntityManager* farms = FarmEntityManager::instance.get())
      for (const FarmRecord& farm : farms->farmStatuses)
        if (farm.isUnlocked && !farm.activeDinoID.empty())
          livesIn.emplace(farm.activeDinoID, Home{"farm '" + farm.farmIndexId + "'", true});
  for (ShelterRecord& record : shelterStatuses) {
    ResolveRecord(record);
    // The call stands on the left so that it runs for each record; with mended first, the || would
    // skip the check for the rest after one repair.
    if (reconcile) mended = KeepGoldInRange(record) || mended;
    ShelterEntity* pen = record.GetShelterEntity();
    if (!record.isUnlocked) {
      if (pen) pen->LockShelter();
      continue;
    }
    record.Unlock();
    if (const SkinDataSO_Shelter* skin = record.skin()) {
      record.SetSkin(skin);
      if (pen) pen->SetSkin(skin);
    }
    // The list is rebuilt from the ids below; without the clear, a second run would enter each
    // dino twice.
    record.activeDinoStatuses.clear();
    // The room belongs to the slot, whatever the skin (a pen without one
    // yet takes its default skin later).
    int room = record.shelterIndex ? record.shelterIndex->dinoMaxCapacity : INT_MAX;
    // The step is left to the body because erase already returns the next position. Each path must
    // either advance the iterator or erase, exactly once.
    for (auto id = record.activeDinoIDs.begin(); id != record.activeDinoIDs.end();) {
      OwnedDinoPtr dino = registry ? registry->GetDinoStatus(*id) : nullptr;
      if (!dino) {  // the id stays in the saved list
        ++id;
        continue;
      }
      if (reconcile) {
        const std::string here = "pen '" + record.shelterIndexId + "'";
        const int size = dino->data ? dino->data->dinoSize : 0;
        auto home = livesIn.find(*id);
        // A dino leaves if it already has a home or is larger than the room left, so the order of
        // the saved ids decides who stays. With a capacity of 5 and sizes 3, 3 and 2, the first
        // leaves room for 2, the second is sent away and the third fills the pen.
        if (home != livesIn.end() || size > room) {
          if (home != livesIn.end()) {
            eng::Log::Warning("LOAD Shelter: dino '" + *id + "' already lives in " + home->second.name +
                              "; it leaves " + here);
            // A farm's worker is kept by no pen, so its pen state is cleared. A dino already
            // listed in a pen is still kept there, and clearing its state would contradict that
            // pen's record.
            if (home->second.farm) dino->RemoveFromShelter();
          } else {
            eng::Log::Warning("LOAD Shelter: " + here + " holds more than its capacity of " +
                              std::to_string(record.shelterIndex->dinoMaxCapacity) + "; dino '" + *id +
                              "' goes back to the player's dinos");
            dino->RemoveFromShelter();
          }
          id = record.activeDinoIDs.erase(id);
          mended = true;
          continue;
        }
        livesIn.emplace(*id, Home{here, false});
        room -= size;
      }
      dino->isInShelter = true;
      if (record.shelterIndex) dino->kandangIndex = record.shelterIndex->shelterEntityIndex;
      if (pen) pen->AddDinoToShelter(dino);
      record.activeDinoStatuses.push_back(dino);
      ++id;
    }
  }
  // Writes the repaired records back, so the next load does not have to make the same repairs.
  if (mended)
    if (SaveManager* save = SaveManager::Instance.get()) save->SaveShelters(false);
  // Raised last, because its listener credits production time and by now the skins and dinos of
  // the records are resolved.
  OnLoadedInitializeSuccess.Invoke();
}

// Returns whether the gold had to change. With a cap of 500, gold of 620 becomes 500, -3 becomes
// 0, and 200 stays and gives false. Not-a-number fails the first comparison and becomes 0, and as
// it never equals anything it is always reported as changed. With neither a skin nor a default
// one, only the lower bound applies.
bool ShelterEntityManager::KeepGoldInRange(ShelterRecord& record) {
  const float gold = record.amountProduced;
  float kept = gold >= 0 ? gold : 0;  // also a gold that is not a number
  // A pen without a skin yet gets its slot's default one at its first tick.
  const SkinDataSO_Shelter* skin = record.skin();
  if (!skin && record.shelterIndex) skin = record.shelterIndex->defaultSkinToGetWhenFirstUnlocked.get();
  if (skin) kept = std::min(kept, static_cast<float>(std::max(skin->maxCapGold, 0)));
  if (kept == gold) return false;
  eng::Log::Warning("LOAD Shelter: pen '" + record.shelterIndexId + "' gold " + std::to_string(gold) +
                    " is outside 0 to its cap; it takes " + std::to_string(kept));
  record.amountProduced = kept;
  return true;
}

void ShelterEntityManager::SkipAllProductionTime(int seconds) {
  for (ShelterRecord& record : shelterStatuses) record.SkipProductionTime(seconds);
}

void ShelterEntityManager::CatchUpAfterInitialize() {
  // With a leaving stamp of 1200 and a return stamp of 1500, 300 seconds are credited. On the
  // first run after launch leftHome_ is normally still false, so the stamps are not used and the
  // result is 0.
  int away = leftHome_ ? inGameTimeComeback - inGameTimeLeft : 0;
  // Credited once: a later rebuild in the same visit finds nothing more.
  leftHome_ = false;
  eng::Log::DebugWarning("Durasi pindah scene: " + std::to_string(away));
  SkipAllProductionTime(away);
  // Time spent with the game closed is credited once per run, while the scene time above is
  // credited on each return.
  if (!flagCheckingOnlineGameLeft) {
    TimeManager* time = TimeManager::Instance.get();
    if (!time || time->GetIsLaunchTimeResolved()) {
      ApplyOfflineCatchUp(time ? time->GetOnlineTimePassed() : 0);
    } else if (!waitingForLaunchTime_) {
      // The web time of the launch is still on its way: the offline seconds
      // are credited when it arrives, not as 0 now.
      waitingForLaunchTime_ = true;
      launchTimeSub_ = time->OnLaunchTimeResolved.Subscribe(
          [this](int seconds) {
            // Removes itself by the stored id, so that a further launch time event does not reach
            // this callback.
            if (TimeManager* t = TimeManager::Instance.get()) t->OnLaunchTimeResolved.Unsubscribe(launchTimeSub_);
            waitingForLaunchTime_ = false;
            // A later rebuild may have found the launch time resolved and credited it before this
            // callback ran; going on would count the same seconds twice.
            if (flagCheckingOnlineGameLeft) return;
            ApplyOfflineCatchUp(seconds);
            // The refresh at the end of CatchUpAfterInitialize ran before these seconds were
            // known, so the records need another one.
            UpdateAllShelterStatuses();
          },
          this);
    }
  }
  UpdateAllShelterStatuses();
}

void ShelterEntityManager::ApplyOfflineCatchUp(int seconds) {
  // Set even when the seconds are 0, so a launch without offline time also counts as handled.
  flagCheckingOnlineGameLeft = true;
  eng::Log::DebugWarning("Durasi off-game: " + std::to_string(seconds));
  SkipAllProductionTime(seconds);
}

void ShelterEntityManager::OnSceneChanged(const ScenePortalSO* destination) {
  TimeManager* time = TimeManager::Instance.get();
  const int now = time ? time->GetTimeElapsedInSecondINT() : 0;
  // Scenes are compared by name, so another portal asset that leads to the home scene counts as
  // well. A null destination is treated as leaving.
  if (destination && shelterScene && destination->sceneName == shelterScene->sceneName) {
    // The records in memory are the truth for the whole run; reading them
    // back from the save store would return gold already claimed or lose
    // gold made since the last write. Only the scene pens are rebuilt.
    inGameTimeComeback = now;
    // The return stamp has to be set before this, since the rebuild ends in
    // CatchUpAfterInitialize, which reads it. The pending flag is not raised here, so a plain
    // return skips the checks made after a load.
    StartCoroutine(InitializeAfterDelay());
    return;
  }
  inGameTimeLeft = now;
  leftHome_ = true;
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveShelters(false);
}
