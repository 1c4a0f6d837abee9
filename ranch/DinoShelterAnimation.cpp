/*
 * Turns the pen's interaction events and the AI's wandering events into animator flags and timed
 * sequences. Petting and feeding play for a fixed time, then release the AI and finish the
 * interaction. Butchering and evolving first stand the dino idle and run their routines once the
 * confirmed event arrives. Those routines also drive the game state, calling back into DinoShelter
 * to remove the model, spawn the result and finish, so their step order matters.
 */
#include "ranch/DinoShelterAnimation.h"

#include "engine/anim/AnimatorController.h"
#include "ranch/DinoShelter.h"
#include "ranch/DinoShelterAI.h"
#include "ranch/ShelterDinoArea.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"

void DinoShelter_Animation::Reflect(eng::FieldList<DinoShelter_Animation>& f) {
  f.Field("fxSmoke", &DinoShelter_Animation::fxSmoke).Field("penController", &DinoShelter_Animation::penController);
}

void DinoShelter_Animation::Awake() { dinoShelter = GetComponent<DinoShelter>(); }

void DinoShelter_Animation::Start() {
  if (DinoShelter* pen = dinoShelter.get()) {
    pen->OnInteractDinoShelter.Subscribe([this](int code) { OnInteract(code); }, this);
    pen->OnButchConfirmed.Subscribe([this] { StartCoroutine(ButchRoutine()); }, this);
    pen->OnEvoConfirmed.Subscribe(
        [this] {
          if (DinoShelter* p = dinoShelter.get())
            if (ShelterEntity* entity = p->shelterEntity.get())
              if (ShelterDinoArea* area = entity->shelterDinoArea.get()) area->ActivateEvoCam(true);
          StartCoroutine(EvoRoutine());
        },
        this);
    // The AI's events are hooked just here, so pen->ai has to be set before this Start runs.
    if (DinoShelter_AI* ai = pen->ai.get()) {
      ai->OnAIStartPatrolRun.Subscribe([this] { Ai_OnAIStartPatrolRun(); }, this);
      ai->OnAIStartPatrolWalk.Subscribe([this] { Ai_OnAIStartPatrolWalk(); }, this);
      ai->OnAIIdle.Subscribe([this] { Ai_OnAIIdle(); }, this);
    }
  }
}

void DinoShelter_Animation::OnDestroy() {
  DinoShelter* pen = dinoShelter.get();
  if (!pen) return;
  pen->OnInteractDinoShelter.UnsubscribeOwner(this);
  pen->OnButchConfirmed.UnsubscribeOwner(this);
  pen->OnEvoConfirmed.UnsubscribeOwner(this);
  if (DinoShelter_AI* ai = pen->ai.get()) {
    ai->OnAIStartPatrolRun.UnsubscribeOwner(this);
    ai->OnAIStartPatrolWalk.UnsubscribeOwner(this);
    ai->OnAIIdle.UnsubscribeOwner(this);
  }
}

// Call it again for a new model: the flags go to whichever animator was given last. The animator
// keeps its own controller when penController is empty or not found.
void DinoShelter_Animation::SetAnimator(eng::Animator* animator) {
  anim = animator;
  if (!animator || penController.empty()) return;
  if (const auto* controller = eng::AssetDatabase::Get().Find<eng::AnimatorController>(penController))
    animator->SetController(controller);
}

void DinoShelter_Animation::SetBool(const std::string& name, bool value) {
  if (eng::Animator* a = anim.get()) a->SetBool(name, value);
}

void DinoShelter_Animation::Ai_OnAIIdle() {
  if (!anim) return;
  SetBool("isIdle", true);
  SetBool("isRun", false);
  SetBool("isWalk", false);
}

void DinoShelter_Animation::OnInteract(int code) {
  switch (code) {
    case DinoShelter::kPet:
      if (eng::Animator* a = anim.get()) a->SetTrigger("GetPet");
      StartCoroutine(InteractionRoutine());
      break;
    case DinoShelter::kFeed:
      SetBool("isFeed", true);
      StartCoroutine(InteractionRoutine());
      break;
    case DinoShelter::kButch:
    case DinoShelter::kEvo:
      // The dino just stands while the player decides. A yes continues in ButchRoutine or
      // EvoRoutine; a cancel goes through the AI's ResumeAI.
      Ai_OnAIIdle();
      break;
    default:
      break;
  }
}

eng::Routine DinoShelter_Animation::InteractionRoutine() {
  co_await eng::WaitForSeconds{kInteractionSeconds};
  // Shared by petting and feeding; after petting the flag is simply set to false again.
  SetBool("isFeed", false);
  if (DinoShelter* pen = dinoShelter.get()) {
    if (DinoShelter_AI* ai = pen->ai.get()) ai->ResumeAI();
    pen->FinishInteractingDino();
  }
}

void DinoShelter_Animation::SpawnSmoke() {
  if (!fxSmoke.key.empty()) eng::Instantiate(fxSmoke, transform().position(), eng::Quat(1, 0, 0, 0));
}

eng::Routine DinoShelter_Animation::ButchRoutine() {
  co_await eng::WaitForSeconds{0.5f};
  // The same flag gives the fallen pose of SetDinoPassedOut.
  SetBool("isButched", true);
  co_await eng::WaitForSeconds{1.0f};
  // Smoke appears 1.5 s after the confirmation (0.5 + 1.0) and covers the swap of the dino for its
  // item in the same frame.
  SpawnSmoke();
  DinoShelter* pen = dinoShelter.get();
  if (!pen) co_return;
  pen->DestroyVisualDino();
  pen->SpawnButchedItem();
  co_await eng::WaitForEndOfFrame{};
  // The manager outlives this object, which the next step destroys.
  eng::Handle<ShelterEntityManager> manager = ShelterEntityManager::instance;
  if (DinoShelter* p = dinoShelter.get()) p->ButchFinished();
  if (ShelterEntityManager* m = manager.get()) m->AnyDinoButched();
}

eng::Routine DinoShelter_Animation::EvoRoutine() {
  co_await eng::WaitForSeconds{1.0f};
  SetBool("isEvo", true);
  co_await eng::WaitForSeconds{2.0f};
  // Three seconds in (1 + 2), smoke covers the swap to the evolved dino; the evolution camera
  // stays on it one more second, until about 4 s.
  SpawnSmoke();
  DinoShelter* pen = dinoShelter.get();
  if (!pen) co_return;
  pen->DestroyVisualDino();
  pen->SpawnEvoDino();
  co_await eng::WaitForSeconds{1.0f};
  // The pen may be destroyed during the wait, so the raw pointer from before it can't be reused
  // and is fetched again from the handle.
  pen = dinoShelter.get();
  if (!pen) co_return;
  if (ShelterEntity* entity = pen->shelterEntity.get())
    if (ShelterDinoArea* area = entity->shelterDinoArea.get()) area->ActivateEvoCam(false);
  pen->EvoFinished();
}
