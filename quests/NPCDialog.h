#pragma once
// A story NPC the player talks to: it runs its dialogue tree, turns to the
// player, frames itself with its focus camera and reports the talk to the
// quests.
//
// However a dialogue ends (finished, failed, no option left to offer, the
// NPC disabled or destroyed), the focus camera is released, so the view
// goes back to the player together with the HUD and the controls.
#include "core/data/NPCDataSO.h"
#include "engine/anim/Animator.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/runtime/Runtime.h"
#include "player/InteractableObject.h"

class NPCDialog : public InteractableObject {
 public:
  eng::Handle<eng::GameObject> player;
  eng::Handle<eng::DialogueTreeController> dialogue;
  eng::AssetRef<NPCDataSO> npcData;
  bool isAutoStartDialogOnStart = false;
  bool modelRotateTowardPlayer = true;
  eng::Handle<eng::GameObject> focusCam;
  eng::Handle<eng::GameObject> parentModel;
  eng::Handle<eng::Animator> anim;
  eng::Event<> OnStartInteract;
  eng::Event<> OnFinishInteraction;
  eng::Quat defaultParentModelRotation{};
  bool isDialogCompleted = false;

  // Turn times of the model, and when the focus camera comes in.
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kFocusDelay = 0.6f;
  static constexpr float kTurnBackDelay = 0.7f;

  void Interact() override;
  std::string GetInteractName() override;
  void StartDialog();
  void OnDialogFinish(bool completed);
  void StopAnimation();
  void PlayAnimation(const std::string& animationStateName);
  void NpcGoOutFrame(bool goRight);
  void DisableNPC();
  eng::Animator* GetAnimator() const { return anim.get(); }
  bool IsTalking() const { return talking_; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<NPCDialog>& f);

 private:
  void ReleaseFocus();
  eng::Routine FocusAfterDelay(unsigned talk);
  eng::Routine TurnBack();
  bool talking_ = false;
  unsigned talk_ = 0;  // which dialogue the delayed camera step belongs to
};
