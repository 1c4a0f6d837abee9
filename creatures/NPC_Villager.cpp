/*
 * Names a villager, chooses where it walks and holds it still while it talks. Awake finds the
 * sibling components that Start and Set depend on. Dialogue events pause and resume the AI, while
 * the AI's patrol can draw its goals from GetPatrolDestination. The other two classes handle
 * looks: one turns movement into animator flags, the other shows one random option for each model
 * part.
 */
#include "creatures/NPC_Villager.h"

#include "creatures/NPCVillagerSpawner.h"
#include "creatures/NPCVillager_AI.h"
#include "quests/NPCDialog.h"
#include "ranch/ShelterEntityManager.h"

void NPC_Animation::SetIdle() {
  if (eng::Animator* a = anim.get()) {
    a->SetBool("isWalking", false);
    a->SetBool("isRunning", false);
  }
}

void NPC_Animation::SetWalk() {
  if (eng::Animator* a = anim.get()) {
    // The other flag is cleared before this one is set, so walking and running are never both
    // true; SetRun keeps the same order.
    a->SetBool("isRunning", false);
    a->SetBool("isWalking", true);
  }
}

void NPC_Animation::SetRun() {
  if (eng::Animator* a = anim.get()) {
    a->SetBool("isWalking", false);
    a->SetBool("isRunning", true);
  }
}

void NPC_Villager::Reflect(eng::FieldList<NPC_Villager>& f) {
  f.Inherit<eng::DialogueActor>()
      .Field("chanceForGetPatrolDestinationIsShelter", &NPC_Villager::chanceForGetPatrolDestinationIsShelter)
      .Field("nameDatabase", &NPC_Villager::nameDatabase)
      .Field("randomDestination", &NPC_Villager::randomDestination);
}

void NPC_Villager::Awake() {
  if (!dialogueTreeController) dialogueTreeController = GetComponent<eng::DialogueTreeController>();
  if (!ai) ai = GetComponent<NPCVillager_AI>();
  if (!dialog) dialog = GetComponent<NPCDialog>();
  if (!anim) anim = GetComponent<NPC_Animation>();
}

void NPC_Villager::Start() {
  // The name must be settled before it is copied to the actor, the dialogue blackboard and the
  // interactable below. Without a database, npcName keeps the value it already has.
  if (nameDatabase) npcName = nameDatabase->GetRandomName();
  actorName = npcName;
  if (eng::DialogueTreeController* talk = dialogueTreeController.get()) talk->blackboard()->Set(kNameVariable, npcName);
  NPCDialog* d = dialog.get();
  if (NPC_Animation* a = anim.get())
    if (d) a->anim = d->anim;
  if (d) {
    d->interactableName = npcName;
    d->OnStartInteract.Subscribe([this] { Dialog_OnInteract(); }, this);
    d->OnFinishInteraction.Subscribe([this] { Dialog_OnFinishInteraction(); }, this);
  }
  // A talk that ends without success raises no finish of the NPC: the
  // dialogue's own end lets the villager walk on in every case.
  eng::DialogueTreeController::OnDialogueFinished.Subscribe(
      [this](eng::DialogueTreeController* c) {
        // This event is static and reports the end of every dialogue, so the controller is
        // compared; otherwise someone else's talk ending would set this villager walking in the
        // middle of its own.
        if (c == dialogueTreeController.get()) Dialog_OnFinishInteraction();
      },
      this);
}

void NPC_Villager::OnDestroy() {
  if (NPCDialog* d = dialog.get()) {
    d->OnStartInteract.UnsubscribeOwner(this);
    d->OnFinishInteraction.UnsubscribeOwner(this);
  }
  eng::DialogueTreeController::OnDialogueFinished.UnsubscribeOwner(this);
}

void NPC_Villager::Set(NPCVillagerSpawner* owner, const std::vector<eng::Handle<eng::GameObject>>& destinations) {
  spawner = owner;
  randomDestination = destinations;
  // Patrol starts last because choosing a destination reads the list assigned above.
  if (NPCVillager_AI* a = ai.get()) a->SetPatrolState();
}

eng::Transform* NPC_Villager::GetPatrolDestination() {
  float r = eng::Random::Value();
  // A lucky roll is only an attempt. With a chance of 0.3, a roll of 0.2 asks the shelter for a
  // viewing place, but without a shelter manager or a place it falls through to the random
  // destinations. The flag therefore records where the villager really goes, not what was rolled.
  if (r <= chanceForGetPatrolDestinationIsShelter)
    if (ShelterEntityManager* pens = ShelterEntityManager::instance.get())
      if (eng::Transform* spot = pens->TryGettingViewplaceForNPCOnShelter()) {
        isDestinationToShelter = true;
        return spot;
      }
  isDestinationToShelter = false;
  if (randomDestination.empty()) return nullptr;
  eng::GameObject* go =
      randomDestination[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(randomDestination.size())))].get();
  // Null means there is nowhere to go, either because the list is empty or because the chosen
  // object is gone; callers must handle it.
  return go ? &go->transform() : nullptr;
}

void NPC_Villager::Dialog_OnInteract() {
  if (NPCVillager_AI* a = ai.get()) a->SetAIPause(true);
}

void NPC_Villager::Dialog_OnFinishInteraction() {
  if (NPCVillager_AI* a = ai.get()) a->SetAIPause(false);
}

void NPC_ModelRandomize::DisableAllParts() {
  for (auto& part : modelParts)
    for (auto& o : part.options)
      if (eng::GameObject* go = o.get()) go->SetActive(false);
}

void NPC_ModelRandomize::GenerateRandom() {
  // Everything is hidden first, so a repeated call cannot leave an earlier pick showing beside the
  // new one.
  DisableAllParts();
  for (auto& part : modelParts) {
    // A part without options has nothing to index and simply stays absent.
    if (part.options.empty()) continue;
    auto& pick = part.options[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(part.options.size())))];
    if (eng::GameObject* go = pick.get()) go->SetActive(true);
  }
}
