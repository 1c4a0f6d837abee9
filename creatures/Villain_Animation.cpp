/*
 * Switches the animator between walking, running and the melee swing, and spawns smoke. SetWalk
 * and SetRun write both flags so one replaces the other.
 */
#include "creatures/Villain_Animation.h"

void Villain_Animation::SetWalk() {
  if (eng::Animator* a = anim.get()) {
    a->SetBool("isWalking", true);
    a->SetBool("isRunning", false);
  }
}

void Villain_Animation::SetRun() {
  if (eng::Animator* a = anim.get()) {
    a->SetBool("isWalking", false);
    a->SetBool("isRunning", true);
  }
}

void Villain_Animation::SetStopWalking() {
  if (eng::Animator* a = anim.get()) a->SetBool("isWalking", false);
}

void Villain_Animation::SetAttack() {
  if (eng::Animator* a = anim.get()) a->CrossFade("Melee Attack", 0.1f);
}

void Villain_Animation::SpawnSmokeVFX() {
  // Identity rotation, w first: the smoke ignores the villain's facing.
  if (!vfxSmoke.empty()) eng::Instantiate(vfxSmoke, transform().position(), eng::Quat(1, 0, 0, 0));
}
