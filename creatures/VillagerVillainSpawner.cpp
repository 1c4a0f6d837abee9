/*
 * Creates a villain and hands it a pen to raid. A completed trigger quest leads here after a short
 * wait, and the callable SpawnVillain does the same at once. Either way GetShelterTarget first
 * picks a random pen that qualifies, and only then is the villain built and given that pen. The
 * quest event is static and outlives this component, so the subscription made in Start has to be
 * taken back in OnDestroy.
 */
#include "creatures/VillagerVillainSpawner.h"

#include "core/data/GameEnums.h"
#include "creatures/VillainVillager.h"
#include "quests/QuestClass.h"
#include "quests/TimeIntervalEvent.h"
#include "ranch/DinoShelter.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"

namespace {
// A pen dino whose dino still has health: something for a villain to hit.
bool HasDinoToRaid(const ShelterEntity& pen) {
  // Empty handles and dinos without a status are passed over; one dino with health is enough.
  for (const auto& model : pen.allActiveDinosModel)
    if (const DinoShelter* d = model.get(); d && d->dinoStatus && d->dinoStatus->currentHealth > 0) return true;
  return false;
}
}  // namespace

void VillagerVillainSpawner::Reflect(eng::FieldList<VillagerVillainSpawner>& f) {
  f.Field("villainSpawnPos", &VillagerVillainSpawner::villainSpawnPos)
      .Field("prefabVillager", &VillagerVillainSpawner::prefabVillager)
      .Field("immediatelySpawnAfterQuestCompleted", &VillagerVillainSpawner::immediatelySpawnAfterQuestCompleted)
      .Field("timeIntervalEvent", &VillagerVillainSpawner::timeIntervalEvent)
      .Callable("SpawnVillain", &VillagerVillainSpawner::SpawnVillain);
}

void VillagerVillainSpawner::Start() {
  shelterManager = ShelterEntityManager::instance;
  QuestClass::OnQuestCompleted.Subscribe([this](const QuestDataSO* q) { OnQuestCompleted(q); }, this);
  subscribed_ = true;
}

void VillagerVillainSpawner::OnDestroy() {
  // The subscribed lambda captures this, so leaving it in the event would let a later quest call
  // into a destroyed component. The flag covers an object destroyed before Start ran.
  if (subscribed_) QuestClass::OnQuestCompleted.UnsubscribeOwner(this);
}

void VillagerVillainSpawner::OnQuestCompleted(const QuestDataSO* quest) {
  // The null test is needed because an unset trigger quest also resolves to null, and a null quest
  // would then match it.
  if (!quest || quest != immediatelySpawnAfterQuestCompleted.get()) return;
  if (TimeIntervalEvent* interval = timeIntervalEvent.get()) interval->ResetTimeElapsed();
  StartCoroutine(SpawnAfterDelay());
}

eng::Routine VillagerVillainSpawner::SpawnAfterDelay() {
  // The pen is picked after this wait, so one whose last dino falls in the meantime is not chosen.
  co_await eng::WaitForSeconds{kDelayAfterQuest};
  SpawnVillain();
}

void VillagerVillainSpawner::SpawnVillain() {
  // The pen is chosen before the villain is made: a villain with nothing to
  // raid would only walk about the ranch with no pen to go to.
  ShelterEntity* pen = GetShelterTarget();
  if (!pen) {
    eng::Log::DebugWarning(kNothingToRaid);
    return;
  }
  const eng::GameObject* spawn = villainSpawnPos.get();
  const eng::Vec3 at = spawn ? spawn->transform().position() : transform().position();
  eng::GameObject* go = prefabVillager.empty() ? nullptr : eng::Instantiate(prefabVillager, at, eng::Quat(1, 0, 0, 0));
  VillainVillager* made = go ? go->GetComponent<VillainVillager>() : nullptr;
  // An empty template, a failed instantiation and an object without the component all end here.
  // The useless object is destroyed, and target and villain keep their values from the last
  // successful spawn.
  if (!made) {
    eng::Log::Error("VILLAIN TEMPLATE HAS NO VillainVillager: " + prefabVillager.key);
    if (go) eng::Destroy(go);
    return;
  }
  target = pen;
  made->SetVillain(pen);
  villain = made;
}

ShelterEntity* VillagerVillainSpawner::GetShelterTarget() {
  ShelterEntityManager* pens = shelterManager.get();
  // The handle cached in Start is empty if no manager existed then or if it has since gone, so the
  // current instance is tried.
  if (!pens) pens = ShelterEntityManager::instance.get();
  if (!pens) return nullptr;
  std::vector<ShelterEntity*> eligible;
  for (ShelterRecord& record : pens->shelterStatuses) {
    const ShopItemDataSO_ShelterSlot* slot = record.shelterIndex.get();
    if (!record.isUnlocked || !slot || slot->habitat == DINO_HABITAT::AQUARIUM) continue;
    ShelterEntity* pen = pens->GetShelterEntity(slot);
    if (pen && HasDinoToRaid(*pen)) eligible.push_back(pen);
  }
  if (eligible.empty()) return nullptr;
  // Each pen is listed once, so one with five dinos is as likely as one with a single dino. The
  // empty list has to be ruled out first, as there would be no valid index.
  return eligible[eng::Random::Range(0, static_cast<int>(eligible.size()))];
}
