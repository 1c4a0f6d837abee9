#pragma once
// A pen dino's animator flags and its timed sequences: petting and feeding
// (2 s), butchering and evolving (the steps that change the game state).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"

class DinoShelter;

class DinoShelter_Animation : public eng::Component {
 public:
  static constexpr float kInteractionSeconds = 2.0f;

  eng::Handle<DinoShelter> dinoShelter;
  eng::Handle<eng::Animator> anim;
  eng::TemplateRef fxSmoke;
  // The controller the species model plays while it stands in a pen.
  std::string penController = "animator_dino_pen";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetAnimator(eng::Animator* animator);
  void SetBool(const std::string& name, bool value);
  void SetDinoPassedOut() { SetBool("isButched", true); }
  void SetDinoRevived() { SetBool("isButched", false); }
  void Ai_OnAIIdle();
  void Ai_OnAIStartPatrolWalk() { SetBool("isWalk", true); }
  void Ai_OnAIStartPatrolRun() { SetBool("isRun", true); }

  static void Reflect(eng::FieldList<DinoShelter_Animation>& f);

 private:
  void OnInteract(int code);
  void SpawnSmoke();
  eng::Routine InteractionRoutine();
  eng::Routine ButchRoutine();
  eng::Routine EvoRoutine();
};
