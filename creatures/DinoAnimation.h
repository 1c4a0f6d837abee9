#pragma once
// Drives the species model's animator: idle and walk flags, the attack and
// skill triggers, the struggle in the rope, and a skill's clip in the
// override slot.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"

class DinoAnimation : public eng::Component {
 public:
  static constexpr const char* kSkillSlot = "Dino Skill Slot Animation";

  std::string idleParameter = "isIdle";
  std::string walkingParameter = "isWalk";
  std::string attackParameter = "onAttack";
  std::string capturingParameter = "isCapturing";
  std::string skillParameter = "TriggerSkill";
  eng::Handle<eng::Animator> anim;

  void SetAnimator(eng::Animator* animator) { anim = animator; }
  void SetWalking(bool isWalking);
  void SetIdle(bool isIdle);
  void SetAttack();
  void SetCapturing();
  void SetEscape();
  void SetSkillTrigger();
  void SetSkillAnimationState(const eng::AnimationClip* clip);

  static void Reflect(eng::FieldList<DinoAnimation>& f) { f.Field("anim", &DinoAnimation::anim); }
};
