/*
 * Runs one pen in the scene: it swaps the sign for the pen model, spawns and removes the models of
 * its dinos, and switches the hunger and full-gold signals. The lasting state sits in a
 * ShelterRecord held by ShelterEntityManager; UpdateEntity looks it up by slot and the pen keeps a
 * raw pointer to it. A dino that is added gets a model and a hunger subscription, and its later
 * hunger changes come back through OnKeptDinoHungerChanged. Removal and OnDestroy undo the
 * subscription, because the dino data lives longer than the pen.
 */
#include "ranch/ShelterEntity.h"

#include <algorithm>

#include "ranch/DinoShelter.h"
#include "ranch/InteractableFeedbox.h"
#include "ranch/InteractableShelter.h"
#include "ranch/ShelterDinoArea.h"
#include "ranch/ShelterEntityManager.h"

void ShelterEntity::Reflect(eng::FieldList<ShelterEntity>& f) {
  f.Field("shelterSkinData", &ShelterEntity::shelterSkinData)
      .Field("viewingPlaces", &ShelterEntity::viewingPlaces)
      .Field("shelterIndexData", &ShelterEntity::shelterIndexData)
      .Field("shelterDinoArea", &ShelterEntity::shelterDinoArea)
      .Field("feedBoxInteractable", &ShelterEntity::feedBoxInteractable)
      .Field("entrancePoint", &ShelterEntity::entrancePoint)
      .Field("leavingPoint", &ShelterEntity::leavingPoint)
      .Field("parentDinoShelters", &ShelterEntity::parentDinoShelters)
      .Field("dinoShelterSpawnPositions", &ShelterEntity::dinoShelterSpawnPositions)
      .Field("slotSign", &ShelterEntity::slotSign)
      .Field("shelter", &ShelterEntity::shelter)
      .Field("notifFullGoldVFX", &ShelterEntity::notifFullGoldVFX);
}

void ShelterEntity::Start() { shelterManager = ShelterEntityManager::instance; }

void ShelterEntity::OnDestroy() {
  // The records outlive the scene: no kept dino may call into a pen that
  // is gone.
  for (const auto& dino : watched_) dino->OnHungerChanged.UnsubscribeOwner(this);
  watched_.clear();
}

void ShelterEntity::LockShelter() {
  if (InteractableShelterSign* sign = slotSign.get()) sign->gameObject()->SetActive(true);
  if (InteractableShelter* pen = shelter.get()) pen->gameObject()->SetActive(false);
}

void ShelterEntity::UnlockShelter() {
  if (InteractableShelterSign* sign = slotSign.get()) sign->gameObject()->SetActive(false);
  if (InteractableShelter* pen = shelter.get()) pen->gameObject()->SetActive(true);
}

eng::TemplateRef ShelterEntity::GetSkinObject(const SkinDataSO_Shelter* skin) const {
  for (const ShelterSkinData& entry : shelterSkinData)
    if (entry.skinData.get() == skin) return entry.prefabSkin;
  return {};
}

// A skin without an entry in shelterSkinData only logs a warning: the pen model stays as it was,
// although skinShelter already names the new skin.
void ShelterEntity::SetSkin(const SkinDataSO_Shelter* skin) {
  skinShelter = eng::AssetRef<SkinDataSO_Shelter>(skin);
  eng::TemplateRef model = GetSkinObject(skin);
  if (model.key.empty())
    eng::Log::DebugWarning((skin ? skin->skinID : std::string("null")) + " NOT FOUND");
  else if (InteractableShelter* pen = shelter.get())
    pen->SetSkin(model);
  UpdateEntity();
}

// The pointer leads into the manager's own list of records, so it holds only as long as that list
// is not resized. It is null when there is no manager or no record for the slot, and its users
// here test for that.
void ShelterEntity::UpdateEntity() {
  ShelterEntityManager* manager = ShelterEntityManager::instance.get();
  currentShelterStatus = manager ? manager->GetShelterStatus(shelterIndexData.get()) : nullptr;
}

DinoShelter* ShelterEntity::GetDinoShelter(const OwnedDinoPtr& dino) const {
  for (const auto& model : allActiveDinosModel)
    if (DinoShelter* d = model.get(); d && d->dinoStatus == dino) return d;
  return nullptr;
}

void ShelterEntity::AddDinoToShelter(const OwnedDinoPtr& dino) {
  // A dino whose model already stands here is left alone. InitializeLoad depends on this, as it
  // adds the kept dinos again on each run.
  if (!dino || GetDinoShelter(dino)) return;
  ShelterEntityManager* manager = ShelterEntityManager::instance.get();
  if (manager && !manager->baseDinoShelterModel.key.empty()) {
    eng::Transform* parent = parentDinoShelters ? &parentDinoShelters->transform() : &transform();
    eng::Vec3 at = transform().position();
    if (!dinoShelterSpawnPositions.empty()) {
      const auto& spot =
          dinoShelterSpawnPositions[eng::Random::Range(0, static_cast<int>(dinoShelterSpawnPositions.size()))];
      if (spot) at = spot->transform().position();
    }
    if (eng::GameObject* go = eng::Instantiate(manager->baseDinoShelterModel, at, eng::Quat(1, 0, 0, 0), parent))
      if (DinoShelter* model = go->GetComponent<DinoShelter>()) {
        model->Set(this, dino);
        allActiveDinosModel.push_back(eng::Handle<DinoShelter>(model));
      }
  }
  // Checked separately from the model, because a dino can be watched without one, for instance
  // when the manager has no base model. A second subscription would run the refresh twice for each
  // change.
  if (std::find(watched_.begin(), watched_.end(), dino) == watched_.end()) {
    dino->OnHungerChanged.Subscribe([this](float, float) { OnKeptDinoHungerChanged(); }, this);
    watched_.push_back(dino);
  }
  UpdateEntity();
  OnKeptDinoHungerChanged();
}

// The model and the subscription are dropped independently, so a dino that is watched but never
// got a model is still released. The handle leaves the list before its object is destroyed.
void ShelterEntity::RemoveDinoFromShelter(const OwnedDinoPtr& dino) {
  if (DinoShelter* model = GetDinoShelter(dino)) {
    std::erase_if(allActiveDinosModel, [&](const eng::Handle<DinoShelter>& h) { return h.get() == model; });
    world().Destroy(model->gameObject());
  }
  if (dino) {
    dino->OnHungerChanged.UnsubscribeOwner(this);
    std::erase(watched_, dino);
  }
  UpdateEntity();
}

// Goes through the whole record instead of the dino that changed, since one hungry dino is enough
// for the notice. With hungers of 40, 0 and 75 it is on, and it goes off once none is at 0 or
// below. Without a record both signals are off.
void ShelterEntity::OnKeptDinoHungerChanged() {
  ShelterRecord* record = currentShelterStatus;
  if (InteractableFeedbox* box = feedBoxInteractable.get()) {
    bool hungry = false;
    if (record)
      for (const auto& d : record->activeDinoStatuses)
        if (d && d->currentHunger <= 0) hungry = true;
    box->ActivateHungerNotif(hungry);
  }
  if (eng::GameObject* full = notifFullGoldVFX.get()) full->SetActive(record && record->GetIsMaxProduce());
}

// Collects the dinos with health above 0 first and draws afterwards, so one draw is enough and
// each of them has the same chance. Null means that no dino here qualifies.
DinoShelter* ShelterEntity::GetRandomDinoShelterCanBeAttack() const {
  std::vector<DinoShelter*> awake;
  for (const auto& model : allActiveDinosModel)
    if (DinoShelter* d = model.get(); d && d->dinoStatus && d->dinoStatus->currentHealth > 0) awake.push_back(d);
  if (awake.empty()) return nullptr;
  return awake[eng::Random::Range(0, static_cast<int>(awake.size()))];
}

// Reads the stored record without refreshing it, so call UpdateEntity first if the record may have
// changed. A spot that is returned is already marked occupied, so this is not a harmless query.
eng::Transform* ShelterEntity::GetViewingPlace() const {
  if (!currentShelterStatus || !currentShelterStatus->isUnlocked) return nullptr;
  ShelterDinoViewingPlace* places = viewingPlaces.get();
  return places ? places->GetAvailableViewingPlace() : nullptr;
}
