/*
 * Passes each animation request on to the animator in anim, and does nothing beyond logging while
 * that handle is empty. Capture is one bool flag that SetCapturing raises and SetEscape clears,
 * while an attack or a skill fires a trigger.
 */
#include "creatures/DinoAnimation.h"

void DinoAnimation::SetWalking(bool isWalking) {
  if (eng::Animator* a = anim.get()) a->SetBool(walkingParameter, isWalking);
}

void DinoAnimation::SetIdle(bool isIdle) {
  if (eng::Animator* a = anim.get()) a->SetBool(idleParameter, isIdle);
}

void DinoAnimation::SetAttack() {
  eng::Log::Debug("SET ANIM ATTACK");
  if (eng::Animator* a = anim.get()) a->SetTrigger(attackParameter);
}

void DinoAnimation::SetCapturing() {
  if (eng::Animator* a = anim.get()) a->SetBool(capturingParameter, true);
}

void DinoAnimation::SetEscape() {
  if (eng::Animator* a = anim.get()) a->SetBool(capturingParameter, false);
}

void DinoAnimation::SetSkillTrigger() {
  if (eng::Animator* a = anim.get()) a->SetTrigger(skillParameter);
}

// This only fills the slot; playing the clip takes a separate SetSkillTrigger call.
void DinoAnimation::SetSkillAnimationState(const eng::AnimationClip* clip) {
  eng::Animator* a = anim.get();
  if (!a || !clip) return eng::Log::Error("DINO ANIMATION: NO ANIMATOR OR NO SKILL CLIP");
  // Only a controller with the skill slot can take a skill's clip.
  if (!a->GetController() || !a->HasSlot(kSkillSlot))
    return eng::Log::Error("DINO ANIMATION: NO OVERRIDE CONTROLLER ATTACHED");
  // The slot must already hold a clip, since this method replaces one and refuses an empty slot.
  if (!a->GetSlotClip(kSkillSlot))
    return eng::Log::DebugError(std::string("DINO ANIMATION: ") + kSkillSlot + " NOT FOUND");
  a->SetSlotClip(kSkillSlot, clip);
}
