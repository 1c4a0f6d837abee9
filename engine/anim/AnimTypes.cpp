/*
 * A function-local flag makes registration happen on the first call alone; later calls return
 * before touching the component registry or the asset registry again.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Registry.h"

namespace eng {

void RegisterAnimTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<Animator>("Animator");
  AssetRegistry::Register<AnimationClip>("AnimationClip");
  AssetRegistry::Register<AnimatorController>("AnimatorController");
}

}  // namespace eng
