#pragma once
namespace eng {
// Registers the dialogue components ("DialogueTreeController", "DialogueActor",
// "Blackboard", "DialoguePanel", "BehaviourTreeOwner", "VirtualCamera",
// "CameraRig") and the built-in node and task kinds.
void RegisterDialogueTypes();
}  // namespace eng
