/*
 * Turns an egg the player holds into a dino after a countdown, and keeps the placed incubators
 * across scene changes and runs. A live incubator counts down on the time manager's events and
 * reports by index to the database, which copies its egg and time left into a saved record. When
 * the player returns to the home scene, the database first credits the seconds spent away to the
 * records and then builds the missing scene objects from them. The sign at the end adds bought
 * incubators to the same list.
 */
#include "ranch/EggIncubator.h"

#include <algorithm>
#include <cmath>

#include "core/databases/AllItemDatabase.h"
#include "core/databases/AllSkinDatabase.h"
#include "core/hub/PanelHub.h"
#include "core/save/ClaimSave.h"
#include "core/save/RawStoredValue.h"
#include "core/save/SaveManager.h"
#include "core/scenes/SceneHandlerManager.h"
#include "core/time/TimeManager.h"
#include "economy/RewardClass.h"
#include "engine/store/SaveStore.h"
#include "player/InventoryManager.h"
#include "ranch/IncubatorShopPanel.h"

// ---- the incubator ----------------------------------------------------------

void EggIncubator::Reflect(eng::FieldList<EggIncubator>& f) {
  f.Inherit<InteractableObject>()
      .Field("parentEgg", &EggIncubator::parentEgg)
      .Field("uiIncubator", &EggIncubator::uiIncubator);
}

bool EggIncubator::isHoldingEgg() const {
  InventoryManager* bag = InventoryManager::Instance.get();
  return bag && bag->IsHoldingAnyEgg();
}

void EggIncubator::Start() {
  timeManager = TimeManager::Instance;
  if (TimeManager* time = timeManager.get()) {
    time->OnTimeChange.Subscribe([this] { UpdateIncubation(); }, this);
    restoreSub_ = time->OnGetTimeElasedOnScene.Subscribe([this] { RestoreTimeIncubation(); }, this);
  }
}

void EggIncubator::OnDestroy() {
  if (TimeManager* time = timeManager.get()) {
    time->OnTimeChange.UnsubscribeOwner(this);
    time->OnGetTimeElasedOnScene.UnsubscribeOwner(this);
  }
}

// The egg is tested before the timer: an empty incubator has a time left of 0 or less, and
// IsReadyToHatch alone would call it ready. While an egg is still counting down, interacting does
// nothing.
void EggIncubator::Interact() {
  if (IsAnyIncubatingEgg()) {
    if (IsReadyToHatch()) TakeOutIncubatedEgg();
    return;
  }
  if (!isHoldingEgg()) return;
  InventoryManager* bag = InventoryManager::Instance.get();
  const auto* egg = dynamic_cast<const EggDataSO*>(bag->CheckItemHold());
  if (!egg) return;
  SetIncubateEgg(egg);
  bag->DecreaseItem(egg, 1);
}

std::string EggIncubator::GetInteractName() {
  if (IsAnyIncubatingEgg()) return IsReadyToHatch() ? "Pick Incubating Egg" : "Incubating Egg...";
  return isHoldingEgg() ? "Incubate Egg" : "Select Egg in Quick Slot";
}

void EggIncubator::ShowEggModel(const EggDataSO* data) {
  if (incubatingEggObject) eng::Destroy(incubatingEggObject.get());
  incubatingEggObject = nullptr;
  if (!data || data->Object.key.empty()) return;
  eng::Transform& parent = parentEgg ? parentEgg->transform() : transform();
  if (eng::GameObject* model = eng::Instantiate(data->Object, parent.position(), parent.rotation(), &parent))
    incubatingEggObject = model;
}

void EggIncubator::SetIncubateEgg(const EggDataSO* data) {
  RestoreEgg(data, data ? data->incubationTime : 0);
  Changed();
}

// Sets the egg without reporting it, because Place passes values that come from the record; a
// report would copy them back and might trigger a save. Null data empties the incubator and hides
// the UI object.
void EggIncubator::RestoreEgg(const EggDataSO* data, float timeLeft) {
  incubatedEggData = eng::AssetRef<EggDataSO>(data);
  ShowEggModel(data);
  incubationTimeLeft = timeLeft;
  if (uiIncubator) uiIncubator->SetActive(data != nullptr);
}

void EggIncubator::TakeOutIncubatedEgg() {
  ClaimSave claim;  // the hatched dino and the emptied incubator, together
  // HatchEgg reads incubatedEggData, so it has to run before the egg is cleared; the other way
  // round no dino would come out.
  HatchEgg();
  incubatedEggData = nullptr;
  if (incubatingEggObject) eng::Destroy(incubatingEggObject.get());
  incubatingEggObject = nullptr;
  if (uiIncubator) uiIncubator->SetActive(false);
  // Written at once, in the frame that writes the hatched dino: the egg must
  // not come back with an older incubator save.
  if (EggIncubatorDatabase* db = EggIncubatorDatabase::Instance.get()) {
    // The record is refreshed first, because Save writes the records and not the scene objects.
    // The separate Save is needed since OnIncubatorChanged skips its own when auto-save is off.
    db->OnIncubatorChanged(eggIncubatorIndex);
    db->Save();
  }
}

void EggIncubator::HatchEgg() {
  const EggDataSO* egg = incubatedEggData.get();
  if (!egg) return;
  RewardClass::GetReward(GetRandomDino(egg->hatchChances), 1);
}

// A chance of 0.25 gives 25 tickets, and 0.004 rounds to 0, so that dino cannot hatch. The chances
// need not add up to 1, since the draw is among the tickets there are: entries of 0.5 and 0.1 make
// 60 tickets, and the first wins with 50 of them.
std::vector<const DinoDataSO*> EggIncubator::Tickets(const std::vector<EggHatchingChance>& chances) {
  std::vector<const DinoDataSO*> tickets;
  for (const EggHatchingChance& entry : chances) {
    const int n = eng::Mathf::RoundToInt(entry.chance * 100.0f);
    for (int i = 0; i < n; ++i) tickets.push_back(entry.dinoData.get());
  }
  return tickets;
}

const DinoDataSO* EggIncubator::GetRandomDino(const std::vector<EggHatchingChance>& chances) {
  std::vector<const DinoDataSO*> tickets = Tickets(chances);
  // The content check refuses an egg without tickets; should one come
  // anyway it hatches nothing.
  if (tickets.empty()) return nullptr;
  ShuffleList(tickets);
  return tickets.front();
}

// Each time-change event takes 1 off, and the result may end below zero: 2.5 left goes to 1.5,
// 0.5, -0.5 and then stops. Readiness is therefore tested with <= 0 and not with equality.
void EggIncubator::UpdateIncubation() {
  if (!IsAnyIncubatingEgg() || incubationTimeLeft <= 0) return;
  DecreaseTime(1);
}

void EggIncubator::RestoreTimeIncubation() {
  TimeManager* time = timeManager.get();
  const int n = time ? static_cast<int>(time->TimeElapsedOnScene()) : 0;
  // Replays the elapsed time as single ticks, so listeners and record see the same steps as in the
  // live countdown. With 3 left and 10 elapsed it runs three times.
  for (int i = 0; i < n && IsAnyIncubatingEgg() && incubationTimeLeft > 0; ++i) DecreaseTime(1);
  if (time) time->OnGetTimeElasedOnScene.Unsubscribe(restoreSub_);
  eng::Log::Debug("Restore Incubation Time " + std::to_string(n));
}

void EggIncubator::DecreaseTime(float timeDecrease) {
  incubationTimeLeft -= timeDecrease;
  OnIncubationTimeLeftChanged.Invoke(incubationTimeLeft);
  Changed();
}

void EggIncubator::Changed() {
  if (EggIncubatorDatabase* db = EggIncubatorDatabase::Instance.get()) db->OnIncubatorChanged(eggIncubatorIndex);
}

// ---- the database -------------------------------------------------------------

void EggIncubatorDatabase::Reflect(eng::FieldList<EggIncubatorDatabase>& f) {
  f.Field("eggIncubatorBase", &EggIncubatorDatabase::eggIncubatorBase)
      .Field("homeScene", &EggIncubatorDatabase::homeScene);
}

void EggIncubatorDatabase::Awake() { eng::ClaimPersistentSingleton(this, Instance); }

void EggIncubatorDatabase::Start() {
  if (Instance.get() != this) return;
  // Loading comes before the time credit below, since CreditSeconds works on the records and would
  // otherwise find an empty list.
  Load();
  if (SceneHandlerManager* scenes = SceneHandlerManager::Instance.get())
    scenes->OnSceneChanged.Subscribe([this](const ScenePortalSO* d) { OnSceneChanged(d); }, this);
  if (SaveManager* save = SaveManager::Instance.get()) save->OnSaveAll.Subscribe([this] { Save(); }, this);
  if (TimeManager* time = TimeManager::Instance.get()) {
    // The launch time may be known already or arrive later, so the credit runs now or from the
    // event; offlineCredited_ keeps a repeated event from crediting the same absence twice.
    if (time->GetIsLaunchTimeResolved())
      CreditOfflineOnce();
    else
      time->OnLaunchTimeResolved.Subscribe([this](int) { CreditOfflineOnce(); }, this);
  }
}

void EggIncubatorDatabase::OnDestroy() {
  if (SceneHandlerManager* scenes = SceneHandlerManager::Instance.get()) scenes->OnSceneChanged.UnsubscribeOwner(this);
  if (SaveManager* save = SaveManager::Instance.get()) save->OnSaveAll.UnsubscribeOwner(this);
  if (TimeManager* time = TimeManager::Instance.get()) time->OnLaunchTimeResolved.UnsubscribeOwner(this);
}

eng::GameObject* EggIncubatorDatabase::Place(EggIncubatorStatus& record) {
  if (eggIncubatorBase.key.empty()) return nullptr;
  eng::GameObject* base = eng::Instantiate(eggIncubatorBase, record.position, eng::Quat(1, 0, 0, 0));
  if (!base) return nullptr;
  if (const SkinDataSO_EggIncubator* skin = record.eggIncubatorData.get(); skin && !skin->prefabSkin.key.empty())
    record.model = eng::Instantiate(skin->prefabSkin, &base->transform());
  EggIncubator* incubator = base->GetComponent<EggIncubator>();
  record.eggIncubator = incubator;
  if (incubator) {
    // OnIncubatorChanged finds the record by this index; left at the default 0, the incubator
    // would report into the first record.
    incubator->SetEggIncubatorIndex(record.index);
    const AllItemDatabase* items = AllItemDatabase::instance.get();
    const ItemData* egg = items && !record.eggID.empty() ? items->GetItemData(record.eggID) : nullptr;
    // Uses RestoreEgg because SetIncubateEgg would start the egg again at its full time. An id
    // that yields no egg asset leaves the incubator empty.
    if (const auto* e = dynamic_cast<const EggDataSO*>(egg)) incubator->RestoreEgg(e, record.incubationTimeLeft);
  }
  return base;
}

void EggIncubatorDatabase::AddEggIncubator(const SkinDataSO* eggIncubatorData, eng::Vec3 position) {
  EggIncubatorStatus record;
  record.eggIncubatorData =
      eng::AssetRef<SkinDataSO_EggIncubator>(dynamic_cast<const SkinDataSO_EggIncubator*>(eggIncubatorData));
  record.skinID = eggIncubatorData ? eggIncubatorData->skinID : std::string();
  record.position = position;
  // The index is the position in the list: with two incubators placed, the third gets 2. Load
  // numbers by the same rule, whatever index was stored.
  record.index = static_cast<int>(eggIncubatorDatabase.size());
  eggIncubatorDatabase.push_back(record);
  // Place gets the stored element, because the handles it writes would be lost in the local
  // record.
  Place(eggIncubatorDatabase.back());
  // A bought incubator is written at once, whatever the auto-save switch.
  Save();
}

// Pulls egg and time from the live incubator; if that is gone, the record keeps its last values. A
// missing SaveManager counts as auto-save on, so the change is still written.
void EggIncubatorDatabase::OnIncubatorChanged(int index) {
  for (EggIncubatorStatus& record : eggIncubatorDatabase) {
    if (record.index != index) continue;
    if (EggIncubator* incubator = record.eggIncubator.get()) {
      record.eggID = incubator->incubatedEggData ? incubator->incubatedEggData->id : std::string();
      record.incubationTimeLeft = incubator->incubationTimeLeft;
    }
  }
  SaveManager* save = SaveManager::Instance.get();
  if (!save || save->enableAutoSave) Save();
}

// Works on the records, so eggs go on incubating without their scene objects; a live incubator
// gets the same value so that the two agree. With 2.5 left and 10 seconds, needed and ticks are 3
// and -0.5 remains, as in the live countdown. With 100 left, 10 are taken. Nothing is saved here.
void EggIncubatorDatabase::CreditSeconds(long long seconds) {
  if (seconds <= 0) return;
  for (EggIncubatorStatus& record : eggIncubatorDatabase) {
    // The negated comparison also skips a time that is not a number, which a plain <= 0 would let
    // through.
    if (record.eggID.empty() || !(record.incubationTimeLeft > 0)) continue;
    // What that many one-second ticks would do: each takes 1 while time is
    // left. Compared as doubles: a time left can be far beyond any count of
    // seconds.
    const double needed = std::ceil(static_cast<double>(record.incubationTimeLeft));
    const long long ticks = needed < static_cast<double>(seconds) ? static_cast<long long>(needed) : seconds;
    record.incubationTimeLeft -= static_cast<float>(ticks);
    if (EggIncubator* incubator = record.eggIncubator.get()) {
      incubator->incubationTimeLeft = record.incubationTimeLeft;
      incubator->OnIncubationTimeLeftChanged.Invoke(incubator->incubationTimeLeft);
    }
  }
}

void EggIncubatorDatabase::CreditOfflineOnce() {
  if (offlineCredited_) return;
  offlineCredited_ = true;
  TimeManager* time = TimeManager::Instance.get();
  CreditSeconds(time ? time->GetOnlineTimePassed() : 0);
}

void EggIncubatorDatabase::RebuildIncubators() {
  for (EggIncubatorStatus& record : eggIncubatorDatabase) {
    // A record whose incubator still exists is skipped, so a repeated call does not put a twin on
    // the same spot.
    if (record.eggIncubator) continue;
    Place(record);
  }
}

// The first departure from home stamps the time, and moving on between other scenes keeps it:
// leaving at 100, changing scene again at 160 and coming home at 400 credits 300 seconds. The
// credit comes before the rebuild, so new incubators start with the reduced time.
void EggIncubatorDatabase::OnSceneChanged(const ScenePortalSO* destination) {
  TimeManager* time = TimeManager::Instance.get();
  const int now = time ? time->GetTimeElapsedInSecondINT() : 0;
  if (destination && homeScene && destination->sceneName == homeScene->sceneName) {
    if (leftHome_) CreditSeconds(now - leftAt_);
    leftHome_ = false;
    RebuildIncubators();
    return;
  }
  if (!leftHome_) {
    leftHome_ = true;
    leftAt_ = now;
  }
  Save();
}

void EggIncubatorDatabase::Save() {
  eng::SaveStore& store = world().Service<eng::SaveStore>();
  if (keepUnreadableAside_) {
    // The list this run could not read is copied aside, once, before this
    // run's incubators replace it.
    keepUnreadableAside_ = false;
    const std::string backup = SaveKeys::BackupKeyOf(SaveKeys::kEggIncubators);
    try {
      if (CopyRawStoredValue(store, SaveKeys::kEggIncubators, backup))
        eng::Log::Warning(std::string("Unreadable save '") + SaveKeys::kEggIncubators + "' kept as '" + backup + "'");
    } catch (const std::exception& e) {
      eng::Log::Error(std::string("Could not keep unreadable save '") + SaveKeys::kEggIncubators + "': " + e.what());
    }
  }
  store.Save(SaveKeys::kEggIncubators, eggIncubatorDatabase);
}

// Reads into a local list, so a failed read leaves the current records alone. Skins are saved by
// id and looked up again here; a record whose skin is not found is kept, egg included.
void EggIncubatorDatabase::Load() {
  std::vector<EggIncubatorStatus> loaded;
  try {
    loaded = world().Service<eng::SaveStore>().Load<std::vector<EggIncubatorStatus>>(SaveKeys::kEggIncubators, {});
  } catch (const std::exception& e) {
    // A damaged list loses nothing else: the incubators start empty, and
    // the stored value is kept aside before the first write replaces it.
    eng::Log::Error(std::string("CANNOT LOAD EGG INCUBATORS: ") + e.what());
    keepUnreadableAside_ = true;
    return;
  }
  const AllSkinDatabase* skins = AllSkinDatabase::instance.get();
  eggIncubatorDatabase.clear();
  for (EggIncubatorStatus& record : loaded) {
    const SkinDataSO* skin = skins ? skins->GetSkinData(record.skinID) : nullptr;
    record.eggIncubatorData =
        eng::AssetRef<SkinDataSO_EggIncubator>(dynamic_cast<const SkinDataSO_EggIncubator*>(skin));
    record.index = static_cast<int>(eggIncubatorDatabase.size());
    eggIncubatorDatabase.push_back(record);
  }
  loaded_ = true;
}

// ---- the scene manager and the sign ---------------------------------------------

void EggIncubatorManager::Start() { incubatorDatabase = EggIncubatorDatabase::Instance; }

// Swaps the skin model and leaves the incubator object alone, so its egg and countdown go on.
// Without a scene object the record still changes, and the next Place uses the new skin. The new
// skinID is written by the next Save.
void EggIncubatorManager::ChangeSkin(int kandangIndex, const SkinDataSO_EggIncubator* kandangData) {
  EggIncubatorDatabase* db = incubatorDatabase.get();
  if (!db || !kandangData) return;
  for (EggIncubatorStatus& record : db->eggIncubatorDatabase) {
    if (record.index != kandangIndex) continue;
    if (record.model) eng::Destroy(record.model.get());
    EggIncubator* incubator = record.eggIncubator.get();
    record.model = incubator && !kandangData->prefabSkin.key.empty()
                       ? eng::Instantiate(kandangData->prefabSkin, &incubator->transform())
                       : nullptr;
    record.eggIncubatorData = eng::AssetRef<SkinDataSO_EggIncubator>(kandangData);
    record.skinID = kandangData->skinID;
  }
}

void UnlockEggIncubatorSign::Reflect(eng::FieldList<UnlockEggIncubatorSign>& f) {
  f.Inherit<InteractableObject>().Field("_shopData", &UnlockEggIncubatorSign::_shopData);
}

void UnlockEggIncubatorSign::Interact() {
  PanelHub* panels = PanelHub::Current();
  eng::GameObject* shopObject = panels ? panels->OpenEggIncubatorShop() : nullptr;
  IncubatorShopPanel* shop = IncubatorShopPanel::On(shopObject);
  if (!shop) return;
  shop->Set(_shopData.get());
  // One listener per opening: the shop opened before is let go first.
  StopListening();
  _uiUnlockKandang = shopObject;
  purchaseSub_ = shop->OnPurchase.Subscribe([this](const SkinDataSO* skin) { OnPurchased(skin); }, this);
  closeSub_ = shop->OnClosed.Subscribe([this] { StopListening(); }, this);
}

// The numbers and the handle are cleared even if the shop is already gone, so the sign can listen
// afresh afterwards.
void UnlockEggIncubatorSign::StopListening() {
  if (IncubatorShopPanel* shop = IncubatorShopPanel::On(_uiUnlockKandang.get())) {
    shop->OnPurchase.Unsubscribe(purchaseSub_);
    shop->OnClosed.Unsubscribe(closeSub_);
  }
  purchaseSub_ = closeSub_ = 0;
  _uiUnlockKandang = nullptr;
}

void UnlockEggIncubatorSign::OnDestroy() { StopListening(); }

// The shop is let go first, so this sign does not place a second incubator. The height is set to
// 0: a sign at (4, 1.5, 7) puts the incubator at (4, 0, 7).
void UnlockEggIncubatorSign::OnPurchased(const SkinDataSO* skin) {
  const eng::Vec3 at = transform().position();
  StopListening();
  if (EggIncubatorDatabase* db = EggIncubatorDatabase::Instance.get()) db->AddEggIncubator(skin, {at.x, 0, at.z});
  world().Destroy(gameObject());
}
