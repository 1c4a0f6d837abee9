/*
 * Ties one owned dino's record to the object that shows it in a pen. Set spawns the model and
 * subscribes to the record, whose health, hunger and evolution events then drive the pose and
 * notices. Interactions raise a code through OnInteractDinoShelter, and butchering and evolving
 * wait for a dialog whose answer is passed on as an event. The steps that change the game state
 * are separate methods for the caller to run in order: SpawnButchedItem before ButchFinished,
 * SpawnEvoDino before EvoFinished, since the last of each pair destroys this object.
 */
#include "ranch/DinoShelter.h"

#include "core/helpers/GetPositionClass.h"
#include "core/hub/PanelHub.h"
#include "core/save/SaveManager.h"
#include "creatures/ApplyDamageClass.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/PlayerManager.h"
#include "player/PlayerProgressionManager.h"
#include "player/PlayerTool.h"
#include "ranch/DinoShelterAI.h"
#include "ranch/DinoShelterAnimation.h"
#include "ranch/DinoShelterUIHealth.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"
#include "ranch/ShelterRecord.h"

namespace {
void SaveAllSilently() {
  if (SaveManager* save = SaveManager::Instance.get()) save->Save(true);
}
}  // namespace

void DinoShelter::Reflect(eng::FieldList<DinoShelter>& f) {
  f.Field("uiHealthBar", &DinoShelter::uiHealthBar)
      .Field("notifParent", &DinoShelter::notifParent)
      .Field("notifEvo", &DinoShelter::notifEvo)
      .Field("notifHunger", &DinoShelter::notifHunger)
      .Field("parentModel", &DinoShelter::parentModel)
      .Field("dinoCollider", &DinoShelter::dinoCollider)
      .Field("poopItemData", &DinoShelter::poopItemData);
}

void DinoShelter::Awake() {
  ai = GetComponent<DinoShelter_AI>();
  anim = GetComponent<DinoShelter_Animation>();
}

void DinoShelter::Start() {
  shelterEntityManager = ShelterEntityManager::instance;
  // Gives every cancelled interaction the same ending: the code that cancels just raises the
  // event, and the HUD comes back from here.
  OnInteractionCanceled.Subscribe([this] { FinishInteractingDino(); }, this);
}

// The record can outlive this object, and its handlers capture this object's pointer, so they must
// be removed here.
void DinoShelter::OnDestroy() {
  if (!dinoStatus) return;
  dinoStatus->OnReadyToEvolution.UnsubscribeOwner(this);
  dinoStatus->OnHealthChanged.UnsubscribeOwner(this);
  dinoStatus->OnHungerChanged.UnsubscribeOwner(this);
}

void DinoShelter::Set(ShelterEntity* entity, const OwnedDinoPtr& dino) {
  shelterEntity = entity;
  dinoStatus = dino;
  if (!dino) return;
  // The model comes before the first health update, because the fallen pose needs the animator
  // that SpawnModel hands over.
  SpawnModel(dino->data.get());
  dino->OnReadyToEvolution.Subscribe([this] { Dino_OnReadyToEvolution(); }, this);
  dino->OnHealthChanged.Subscribe([this](int c, int m) { DinoStatus_OnHealthChanged(c, m); }, this);
  dino->OnHungerChanged.Subscribe([this](float c, float m) { DinoStatus_OnHungerChanged(c, m); }, this);
  // Events report later changes only, so the present values are applied by hand. A dino placed
  // with 0 health falls at once instead of waiting for its next change.
  DinoStatus_OnHealthChanged(dino->currentHealth, dino->maxHealth);
  DinoStatus_OnHungerChanged(dino->currentHunger, dino->maxHunger);
  if (dino->isReadyToEvolution && notifEvo) notifEvo->SetActive(true);
}

void DinoShelter::SpawnModel(const DinoDataSO* data) {
  if (!data || data->dinoModel.key.empty()) return;
  eng::Transform& parent = parentModel ? parentModel->transform() : transform();
  eng::GameObject* model = eng::Instantiate(data->dinoModel, &parent);
  if (!model) return;
  model->transform().SetLocalPosition(eng::Vec3(0));
  model->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
  DinoSpeciesData* species = model->GetComponent<DinoSpeciesData>();
  dinoSpecies = species;
  // Without DinoSpeciesData the model still shows, but the animator, the notices and the collider
  // stay as they were.
  if (!species) return;
  if (DinoShelter_Animation* animation = anim.get()) animation->SetAnimator(species->anim.get());
  if (notifParent && species->notificationParticleParent) {
    notifParent->transform().SetParent(&species->notificationParticleParent->transform(), false);
    notifParent->transform().SetLocalPosition(eng::Vec3(0));
    notifParent->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
  }
  // Copies the species' hit box to this object's own collider, then turns the model's box off so
  // the two don't overlap. A center of (0, 1, 0) on a child at local (0, 0.5, 0) becomes (0, 1.5,
  // 0).
  if (eng::BoxCollider* box = species->colHitBox.get()) {
    if (eng::BoxCollider* own = dinoCollider.get()) {
      own->center = box->center + box->transform().localPosition();
      own->size = box->size;
    }
    box->SetEnabled(false);
  }
}

void DinoShelter::StartInteractingDino() {
  if (PlayerManager* player = PlayerManager::instance.get()) player->ActivatePlayerHUD(false);
}

void DinoShelter::FinishInteractingDino() {
  if (PlayerManager* player = PlayerManager::instance.get()) player->ActivatePlayerHUD(true);
}

void DinoShelter::PetDino() {
  OnInteractDinoShelter.Invoke(kPet);
  OnPetSFX.Invoke();
}

void DinoShelter::FeedDino(const FeedDataSO* foodData) {
  // Stays false when there is no record, so that case is cancelled just like food the dino didn't
  // take.
  bool fed = false;
  if (dinoStatus) dinoStatus->GetFeed(foodData, fed);
  if (fed) {
    OnInteractDinoShelter.Invoke(kFeed);
    OnFeedSFX.Invoke();
  } else {
    OnInteractionCanceled.Invoke();
  }
}

// The interaction code is raised before the dialog is asked for, so each way out without a
// confirmation must raise OnInteractionCanceled to end what was begun.
void DinoShelter::ButchDino() {
  OnInteractDinoShelter.Invoke(kButch);
  PanelHub* panels = PanelHub::Current();
  DinoConfirmDialog* dialog = panels ? panels->ConfirmButchDino(dinoStatus) : nullptr;
  if (!dialog) return OnInteractionCanceled.Invoke();
  eng::Handle<DinoConfirmDialog> asked(dialog);
  // The subscription's value is known only after Subscribe returns, when the handler has already
  // been made. Sharing it through a pointer lets the handler read it later and remove itself.
  auto sub = std::make_shared<eng::Subscription>(0);
  *sub = dialog->OnConfirmAccepted.Subscribe(
      [this, asked, sub](bool accepted) {
        // Each question takes one answer; a dialog used again must not call this dino's handler a
        // second time. The handle covers a dialog that is gone by then.
        if (DinoConfirmDialog* d = asked.get()) d->OnConfirmAccepted.Unsubscribe(*sub);
        CurrentUIConfirmButch(accepted);
      },
      this);
}

// Gives the reward and plays the hand animation, but leaves the dino in place; ButchFinished takes
// it out of the pen and the registry.
void DinoShelter::CurrentUIConfirmButch(bool accepted) {
  if (!accepted) return OnInteractionCanceled.Invoke();
  OnButchConfirmed.Invoke();
  if (PlayerProgressionManager* progression = PlayerProgressionManager::instance.get()) progression->AddExp(50);
  if (PlayerManager* player = PlayerManager::instance.get())
    if (PlayerTool* tool = player->tool.get()) tool->AnimButchHand();
  SaveAllSilently();
}

void DinoShelter::EvoDino() {
  OnInteractDinoShelter.Invoke(kEvo);
  PanelHub* panels = PanelHub::Current();
  DinoConfirmDialog* dialog = panels ? panels->ConfirmEvoDino(dinoStatus) : nullptr;
  if (!dialog) return OnInteractionCanceled.Invoke();
  // Same one-answer arrangement as in ButchDino.
  eng::Handle<DinoConfirmDialog> asked(dialog);
  auto sub = std::make_shared<eng::Subscription>(0);
  *sub = dialog->OnConfirmAccepted.Subscribe(
      [this, asked, sub](bool accepted) {
        if (DinoConfirmDialog* d = asked.get()) d->OnConfirmAccepted.Unsubscribe(*sub);
        CurrentUIConfirmEvo(accepted);
      },
      this);
}

void DinoShelter::CurrentUIConfirmEvo(bool accepted) {
  if (!accepted) return OnInteractionCanceled.Invoke();
  OnEvoConfirmed.Invoke();
}

// Removes the model and turns off the collider but keeps this object, which is still needed for
// the drops and the finishing step.
void DinoShelter::DestroyVisualDino() {
  if (eng::BoxCollider* own = dinoCollider.get()) own->SetEnabled(false);
  if (DinoSpeciesData* species = dinoSpecies.get()) world().Destroy(species->gameObject());
}

void DinoShelter::SpawnButchedItem() {
  const DinoDataSO* data = dinoStatus ? dinoStatus->data.get() : nullptr;
  if (!data || data->butchDropItems.empty()) {
    eng::Log::Debug("EMPTY DROP ITEM");
    return;
  }
  for (const DropItems& drop : data->butchDropItems) {
    // Read once per drop, before the loop, so the count can't change midway. Drops with amounts 2
    // and 3 give five objects, each with a position of its own.
    const int amount = drop.GetAmount();
    for (int i = 0; i < amount; ++i) {
      if (!drop.itemData || drop.itemData->Object.key.empty()) continue;
      eng::Vec3 at = GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(transform().position(), 5.0f, false);
      eng::Instantiate(drop.itemData->Object, at, eng::Quat(1, 0, 0, 0));
    }
  }
}

void DinoShelter::ButchFinished() {
  OwnedDinoPtr dino = dinoStatus;
  if (ShelterEntityManager* manager = ShelterEntityManager::instance.get()) manager->RemoveDinoFromShelter(dino);
  if (PlayerDinoManager* registry = PlayerDinoManager::instance.get()) registry->RemoveDino(dino);
  // Nothing in OnDestroy restores the HUD, so it has to happen before the object goes.
  FinishInteractingDino();
  world().Destroy(gameObject());
}

// Runs on the old dino's object, which stays until EvoFinished. The registry makes the evolved
// record and returns it through the second argument; if it stays empty, the pen is left untouched.
void DinoShelter::SpawnEvoDino() {
  PlayerDinoManager* registry = PlayerDinoManager::instance.get();
  ShelterEntityManager* manager = ShelterEntityManager::instance.get();
  ShelterEntity* pen = shelterEntity.get();
  if (!registry || !manager || !dinoStatus) return;
  OwnedDinoPtr evolved;
  registry->AddEvoDino(dinoStatus, evolved);
  if (!evolved) return;
  const ShopItemDataSO_ShelterSlot* slot = pen ? pen->shelterIndexData.get() : nullptr;
  // The old dino's data leaves the pen before the evolved one is added, so the two don't count
  // against its room together. This object remains on show.
  manager->RemoveDinoFromShelterOnlyData(slot, dinoStatus);
  bool fitted = false;
  manager->AddDinoToShelter(slot, evolved, true, fitted);
  // An evolved dino too big for the pen stays in the registry outside any
  // pen; there is then no new model to hand over to.
  if (!fitted || !pen) return;
  if (DinoShelter* model = pen->GetDinoShelter(evolved)) {
    // The new model takes over the old one's place and facing, so the change happens on the spot.
    model->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    model->PlayEvoState();
  }
}

// Called on the evolved dino's object, not the old one. The flag and the stop set here are both
// undone by EvoStateRoutine after one second.
void DinoShelter::PlayEvoState() {
  if (DinoShelter_Animation* animation = anim.get()) animation->SetBool("isEvo", true);
  if (DinoShelter_AI* brain = ai.get()) brain->StopAgent(true);
  OnEvoSFX.Invoke();
  StartCoroutine(EvoStateRoutine());
}

eng::Routine DinoShelter::EvoStateRoutine() {
  co_await eng::WaitForSeconds{1.0f};
  // The handles are looked up again after the wait, as either component may have gone in the
  // meantime.
  if (DinoShelter_Animation* animation = anim.get()) animation->SetBool("isEvo", false);
  if (DinoShelter_AI* brain = ai.get()) brain->ResumeAI();
}

// Clears away the old dino once its successor exists. The save comes last, so it is made after the
// old record has left the registry.
void DinoShelter::EvoFinished() {
  FinishInteractingDino();
  OwnedDinoPtr old = dinoStatus;
  if (ShelterEntity* pen = shelterEntity.get()) pen->RemoveDinoFromShelter(old);
  if (PlayerDinoManager* registry = PlayerDinoManager::instance.get()) registry->RemoveDino(old);
  world().Destroy(gameObject());
  SaveAllSilently();
}

void DinoShelter::DinoStatus_OnHealthChanged(int current, int /*max*/) {
  // The flag makes the pose change only when health crosses 0: 30 to 0 falls, 0 to 0 does nothing,
  // 0 to 5 gets up again. The pens are refreshed on every call regardless.
  if (!isDinoPassedOut && current <= 0) {
    if (DinoShelter_AI* brain = ai.get()) brain->StopAgent(true);
    if (DinoShelter_Animation* animation = anim.get()) animation->SetDinoPassedOut();
    isDinoPassedOut = true;
  } else if (isDinoPassedOut && current > 0) {
    if (DinoShelter_AI* brain = ai.get()) brain->StopAgent(false);
    if (DinoShelter_Animation* animation = anim.get()) animation->SetDinoRevived();
    isDinoPassedOut = false;
  }
  RefreshAllPens();
}

void DinoShelter::DinoStatus_OnHungerChanged(float current, float /*max*/) {
  // While the dino isn't starving, each call sets the notice, so the first one from Set also
  // corrects its authored state. Once hunger is 0, only a value above 0 hides it.
  if (!isDinoHungerZero) {
    isDinoHungerZero = current <= 0;
    if (notifHunger) notifHunger->SetActive(isDinoHungerZero);
  } else if (current > 0) {
    isDinoHungerZero = false;
    if (notifHunger) notifHunger->SetActive(false);
  }
  RefreshAllPens();
}

void DinoShelter::Dino_OnReadyToEvolution() {
  // Nothing in this class hides this notice again.
  if (notifEvo) notifEvo->SetActive(true);
}

void DinoShelter::RefreshAllPens() {
  if (ShelterEntityManager* manager = ShelterEntityManager::instance.get()) manager->UpdateAllShelterStatuses();
}

void DinoShelter::TakeDamage(const DamageClass& dmg) {
  if (!dinoStatus) return;
  // The blow lands on the record, not on this object; the fallen pose follows only through the
  // record's OnHealthChanged.
  ApplyDamageClass::Apply(dmg, *dinoStatus, transform().position());
  if (eng::GameObject* bar = uiHealthBar.get()) {
    bar->SetActive(true);
    if (DinoShelterUIHealth* ui = bar->GetComponent<DinoShelterUIHealth>()) ui->Set(dinoStatus);
  }
}
