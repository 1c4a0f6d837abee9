/*
 * Binds the dialogue component classes to the names they carry in content, then adds the built-in
 * node and task kinds.
 */
#include "engine/dialogue/DialogueTypes.h"

#include "engine/dialogue/BehaviourTree.h"
#include "engine/dialogue/CameraRig.h"
#include "engine/dialogue/DialoguePanel.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/runtime/Registry.h"

namespace eng {

void RegisterDialogueTypes() {
  // Raised before the work starts, so later calls return at once and registration happens once per
  // process.
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<Blackboard>("Blackboard");
  ComponentRegistry::Register<DialogueActor>("DialogueActor");
  ComponentRegistry::Register<DialogueTreeController>("DialogueTreeController");
  ComponentRegistry::Register<DialoguePanel>("DialoguePanel");
  ComponentRegistry::Register<BehaviourTreeOwner>("BehaviourTreeOwner");
  ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
  ComponentRegistry::Register<CameraRig>("CameraRig");
  RegisterBuiltInNodes();
  RegisterBuiltInTasks();
}

}  // namespace eng
