/*
 * Connects a farm record to what stands in the scene: a sign while the farm is locked, or a
 * building with a working dino once it is open. The record's events reach FarmEntity, which sets
 * animation and notices and runs a coroutine that counts down each unit of food and adds it to the
 * record. OnRunProduction raises isActiveProduction and starts the coroutine; clearing the flag
 * makes the coroutine end at its next check. The amount produced and the time left are kept in the
 * record, not in the scene objects.
 */
#include "ranch/FarmEntity.h"

#include "core/hub/PanelHub.h"
#include "core/notifications/NotificationManager.h"
#include "core/save/SaveManager.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/FarmRecord.h"

namespace {
void MissionIncomplete() {
  if (NotificationManager* toasts = NotificationManager::instance.get()) toasts->MisssionIncompleteYet();
}
}  // namespace

// ---- the sign -------------------------------------------------------------

void InteractableFarmingSlot::Reflect(eng::FieldList<InteractableFarmingSlot>& f) {
  f.Inherit<InteractableObject>().Field("farmEntity", &InteractableFarmingSlot::farmEntity);
}

void InteractableFarmingSlot::Interact() {
  if (!IsCanInteract()) return MissionIncomplete();
  FarmEntity* farm = farmEntity.get();
  PanelHub* panels = PanelHub::Current();
  if (farm && panels) panels->OpenPanelUnlockFarm(farm->farmIndexData.get());
}

// ---- the farm -------------------------------------------------------------

void InteractableFarmProduction::Reflect(eng::FieldList<InteractableFarmProduction>& f) {
  f.Inherit<InteractableObject>()
      .Field("entity", &InteractableFarmProduction::entity)
      .Field("skinParent", &InteractableFarmProduction::skinParent)
      .Field("notifVFXParent", &InteractableFarmProduction::notifVFXParent)
      .Field("notifHunger", &InteractableFarmProduction::notifHunger)
      .Field("notifFullProduced", &InteractableFarmProduction::notifFullProduced)
      .Field("parentWorkingDinoSmall", &InteractableFarmProduction::parentWorkingDinoSmall)
      .Field("parentWorkingDinoBig", &InteractableFarmProduction::parentWorkingDinoBig)
      .Field("workerController", &InteractableFarmProduction::workerController);
}

void InteractableFarmProduction::Interact() {
  if (!IsCanInteract()) return MissionIncomplete();
  FarmEntity* farm = entity.get();
  PanelHub* panels = PanelHub::Current();
  if (farm && panels) panels->OpenUIFarmProduction(farm->farmIndexData.get());
}

void InteractableFarmProduction::DestroyAllChildren(eng::Transform& parent) {
  // Loops over a copy of the child list, since destroying a child may change the parent's own list
  // during the walk.
  for (eng::Transform* child : std::vector<eng::Transform*>(parent.children())) eng::Destroy(child->gameObject());
}

void InteractableFarmProduction::SetSkin(const SkinDataSO_FarmProduction* skinData) {
  eng::Transform& parent = skinParent ? skinParent->transform() : transform();
  DestroyAllChildren(parent);
  skinObjectData = nullptr;
  if (!skinData || skinData->prefabSkin.key.empty()) return;
  eng::GameObject* model = eng::Instantiate(skinData->prefabSkin, &parent);
  if (!model) return;
  model->transform().SetLocalPosition(eng::Vec3(0));
  model->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
  SkinFarmObjectData* marker = model->GetComponentInChildren<SkinFarmObjectData>(true);
  skinObjectData = marker;
  // The skin decides where workers stand, so the two anchors are moved to its marked positions. A
  // skin without a marker, or without one of the positions, leaves that anchor where it was.
  if (!marker) return;
  if (parentWorkingDinoSmall && marker->smallDinoWorkingPosition)
    parentWorkingDinoSmall->transform().SetPositionAndRotation(
        marker->smallDinoWorkingPosition->transform().position(),
        marker->smallDinoWorkingPosition->transform().rotation());
  if (parentWorkingDinoBig && marker->bigDinoWorkingPosition)
    parentWorkingDinoBig->transform().SetPositionAndRotation(marker->bigDinoWorkingPosition->transform().position(),
                                                             marker->bigDinoWorkingPosition->transform().rotation());
}

// A null species returns before the removal, so the present worker stays; a species without a
// model key clears the place and leaves it empty.
void InteractableFarmProduction::SetWorkingDino(const DinoDataSO* species, bool running) {
  if (!species) return;
  RemoveWorkingDino();
  // A size equal to kBigDinoSize already counts as big.
  eng::GameObject* parent =
      species->dinoSize < kBigDinoSize ? parentWorkingDinoSmall.get() : parentWorkingDinoBig.get();
  eng::Transform& at = parent ? parent->transform() : transform();
  if (species->dinoModel.key.empty()) return;
  eng::GameObject* model = eng::Instantiate(species->dinoModel, &at);
  if (!model) return;
  model->transform().SetLocalPosition(eng::Vec3(0));
  model->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
  DinoSpeciesData* data = model->GetComponent<DinoSpeciesData>();
  currentDinoData = data;
  animCurrentDino = data ? data->anim : eng::Handle<eng::Animator>();
  if (eng::Animator* a = animCurrentDino.get()) {
    if (const auto* c = eng::AssetDatabase::Get().Find<eng::AnimatorController>(workerController)) a->SetController(c);
    if (auto* box = a->GetComponent<eng::BoxCollider>()) eng::Destroy(box);
  }
  if (data && data->colHitBox) data->colHitBox->SetEnabled(false);
  if (notifVFXParent && data && data->notificationParticleParent)
    notifVFXParent->transform().SetPositionAndRotation(data->notificationParticleParent->transform().position(),
                                                       data->notificationParticleParent->transform().rotation());
  // A new model has not had the work trigger yet, so a farm that is already running has to send it
  // again.
  if (running) SetWorkDinoAnim();
}

void InteractableFarmProduction::RemoveWorkingDino() {
  for (eng::GameObject* parent : {parentWorkingDinoSmall.get(), parentWorkingDinoBig.get()})
    if (parent) DestroyAllChildren(parent->transform());
  currentDinoData = nullptr;
  animCurrentDino = nullptr;
}

// A missing animator is tolerated: OnRunProduction can ask for an animation while no worker is
// set, and that ends in a debug warning.
void InteractableFarmProduction::Trigger(const char* name, const char* failure) {
  if (eng::Animator* a = animCurrentDino.get())
    a->SetTrigger(name);
  else
    eng::Log::DebugWarning(failure);
}

void InteractableFarmProduction::SetWorkDinoAnim() { Trigger("StartWorking", "CANNOT SET ANIM WORK"); }
void InteractableFarmProduction::SetSleepDinoAnim() { Trigger("SleepWorking", "CANNOT SET ANIM SLEEP"); }
void InteractableFarmProduction::SetDoneWorkingDinoAnim() { Trigger("DoneWorking", "CANNOT SET ANIM DoneWorking"); }

void InteractableFarmProduction::ActivateNotifHunger(bool on) {
  if (notifHunger) notifHunger->SetActive(on);
}

void InteractableFarmProduction::UpdateNotifFull(bool on) {
  if (notifFullProduced) notifFullProduced->SetActive(on);
}

// ---- the scene farm -------------------------------------------------------

void FarmEntity::Reflect(eng::FieldList<FarmEntity>& f) {
  f.Field("farmIndexData", &FarmEntity::farmIndexData)
      .Field("slotSign", &FarmEntity::slotSign)
      .Field("production", &FarmEntity::production);
}

void FarmEntity::Start() {
  farmManager = FarmEntityManager::instance;
  FarmEntityManager* manager = farmManager.get();
  currentFarmStatus = manager ? manager->GetFarmStatus(farmIndexData.get()) : nullptr;
  if (!currentFarmStatus) return;
  currentFarmStatus->OnRunProduction.Subscribe([this](FarmRecord* r, bool running) { OnRunProduction(r, running); },
                                               this);
  currentFarmStatus->OnDinoWorkSet.Subscribe(
      [this](OwnedDinoPtr worker) {
        if (worker) UpdateProductionSpeedRate();
      },
      this);
  OnRunProduction(currentFarmStatus, false);
  // A farm already running when the scene came (the rebuild ran first)
  // starts its routine now.
  if (currentFarmStatus->isActiveProduction()) OnRunProduction(currentFarmStatus, true);
}

// The callbacks hold a bare this, so they must be gone before the object is; otherwise the record
// or the dino would call into a destroyed farm.
void FarmEntity::OnDestroy() {
  if (currentFarmStatus) {
    currentFarmStatus->OnRunProduction.UnsubscribeOwner(this);
    currentFarmStatus->OnDinoWorkSet.UnsubscribeOwner(this);
  }
  if (watched_) watched_->OnHungerChanged.UnsubscribeOwner(this);
  watched_ = nullptr;
}

// LockFarm and UnlockFarm mirror each other: either call shows one of sign and production building
// and hides the other.
void FarmEntity::LockFarm() {
  if (slotSign) slotSign->gameObject()->SetActive(true);
  if (production) production->gameObject()->SetActive(false);
}

void FarmEntity::UnlockFarm() {
  if (slotSign) slotSign->gameObject()->SetActive(false);
  if (production) production->gameObject()->SetActive(true);
}

void FarmEntity::SetSkin(const SkinDataSO_FarmProduction* skinData) {
  skinFarm = eng::AssetRef<SkinDataSO_FarmProduction>(skinData);
  if (InteractableFarmProduction* farm = production.get()) {
    farm->SetSkin(skinData);
    // The worker stands where the new model says.
    if (workingDino && workingDino->data) farm->SetWorkingDino(workingDino->data.get(), isActiveProduction);
  }
  UpdateProductionSpeedRate();
}

// The old subscription goes first, so one dino is watched at a time. The callback captures a raw
// pointer and uses it for comparison alone: a shared one, stored in the dino's own event, would
// keep the dino alive through itself.
void FarmEntity::WatchWorker(const OwnedDinoPtr& dino) {
  if (watched_) watched_->OnHungerChanged.UnsubscribeOwner(this);
  watched_ = dino;
  if (!dino) return;
  dino->OnHungerChanged.Subscribe(
      [this, worker = dino.get()](float hunger, float) {
        if (workingDino.get() != worker) return;
        if (InteractableFarmProduction* farm = production.get()) farm->ActivateNotifHunger(hunger <= 0);
      },
      this);
}

// workingDino is set before WatchWorker, because the hunger callback compares against it. The
// hunger notice is also set directly here, since the callback runs just when the hunger event
// fires.
void FarmEntity::SetDinoWork(const OwnedDinoPtr& dino) {
  workingDino = dino;
  InteractableFarmProduction* farm = production.get();
  if (dino) {
    WatchWorker(dino);
    if (farm) {
      farm->SetWorkingDino(dino->data.get(), isActiveProduction);
      farm->ActivateNotifHunger(dino->currentHunger <= 0);
    }
  } else {
    WatchWorker(nullptr);
    if (farm) {
      farm->RemoveWorkingDino();
      farm->ActivateNotifHunger(false);
    }
    // With the flag down, ProductionRoutine leaves at its next check without calling
    // StopProduction.
    isActiveProduction = false;
  }
  UpdateProductionSpeedRate();
}

float FarmEntity::CalculateProductionRate() const {
  return FarmRecord::SecondsPerUnit(skinFarm.get(), workingDino.get());
}

void FarmEntity::UpdateProductionSpeedRate() {
  if (FarmRecord* record = currentFarmStatus) record->UpdateProductionSpeedRate();
}

// A running of false stops nothing here; it just brings the full notice and animation up to date.
// While the flag is up, a repeated true starts no second routine.
void FarmEntity::OnRunProduction(FarmRecord* record, bool running) {
  InteractableFarmProduction* farm = production.get();
  const bool full = record->GetIsMaxProduce();
  if (farm) farm->UpdateNotifFull(full);
  if (full && farm) {
    farm->SetDoneWorkingDinoAnim();
    farm->UpdateNotifFull(true);
  }
  if (running && !isActiveProduction) {
    // The flag goes up before the coroutine starts, because canWork tests it and a lowered flag
    // would end the routine in its first round.
    isActiveProduction = true;
    if (farm) farm->SetWorkDinoAnim();
    StartCoroutine(ProductionRoutine(record));
  }
}

void FarmEntity::ProduceSingleFood() {
  FarmRecord* record = currentFarmStatus;
  if (!record) return eng::Log::DebugWarning("TES ERROR Nih A");
  record->AddProductionItem(1);
  if (workingDino)
    workingDino->DinoProduceSingelFarmFood(skinFarm.get());
  else
    eng::Log::DebugWarning("TES ERROR Nih B");
}

// The record is stopped even if the production object is missing. After the last unit the worker
// can be out of hunger points and the farm full at once; then both triggers are sent, sleep first.
void FarmEntity::StopProduction() {
  isActiveProduction = false;
  FarmRecord* record = currentFarmStatus;
  if (record) record->StopProduction();
  InteractableFarmProduction* farm = production.get();
  if (!farm) return;
  if (workingDino && workingDino->currentHunger <= 0) farm->SetSleepDinoAnim();
  if (record && record->GetIsMaxProduce()) {
    farm->SetDoneWorkingDinoAnim();
    farm->UpdateNotifFull(true);
  }
}

// The record is held by raw pointer across the waits, so it must outlive the routine.
eng::Routine FarmEntity::ProductionRoutine(FarmRecord* record) {
  while (true) {
    // A farm without a skin has a maximum of 0 and so cannot work. With a maximum of 10, a farm
    // that has produced 9 may go on and one with 10 may not.
    const bool canWork = record->amountProduced < (record->skin() ? record->skin()->productionMaxAmount : 0) &&
                         workingDino && workingDino->currentHunger > 0 && isActiveProduction;
    if (!canWork) {
      if (isActiveProduction) StopProduction();
      co_return;
    }
    UpdateProductionSpeedRate();
    // With 0.5 seconds left and frames of 0.2, the value goes 0.3, 0.1, -0.1; the last is set to 0
    // and the loop ends in that same frame. The overshoot of 0.1 is dropped, not carried into the
    // next unit.
    while (record->currentSingleProductionTimeLeft > 0 && isActiveProduction) {
      record->currentSingleProductionTimeLeft -= eng::Time::deltaTime();
      // The countdown asks for no save; quitting writes it.
      if (SaveManager* save = SaveManager::Instance.get()) save->MarkChanged(SaveAreaId::Farm);
      if (record->currentSingleProductionTimeLeft <= 0) {
        record->currentSingleProductionTimeLeft = 0;
        break;
      }
      co_await eng::WaitForEndOfFrame{};
    }
    // The flag is tested again because other code runs during the waits above: a worker taken away
    // in mid-countdown lowers it, and no unit may be added then.
    if (isActiveProduction && !record->GetIsMaxProduce()) ProduceSingleFood();
    if (record->GetIsMaxProduce()) {
      if (isActiveProduction) StopProduction();
      co_return;
    }
    // This wait keeps the outer loop from spinning without a pause when no time is left to count,
    // and it limits the routine to one unit per frame.
    co_await eng::WaitForEndOfFrame{};
  }
}
