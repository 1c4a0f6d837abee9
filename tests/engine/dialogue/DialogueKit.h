/*
 * Sets up a World with a dialogue panel, registers the dialogue types and counts the dialogues
 * that start and finish. A test adds trees with AddTree, gives a speaker the same key through
 * MakeSpeaker, and moves time on with Frame.
 */
#pragma once
// A world with a dialogue panel on screen and trees made from inline JSON.
#include <string>

#include "engine/dialogue/DialoguePanel.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/dialogue/DialogueTypes.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

namespace eng::dlgtest {

struct DialogueWorld {
  World world;
  UiDriver driver{world};
  DialoguePanel* panel = nullptr;
  int started = 0, finished = 0;

  DialogueWorld() {
    RegisterDialogueTypes();
    world.Service<UiSystem>().SetScreenSize({1280, 720});
    world.Service<Input>();
    GameObject* go = world.CreateGameObject("Dialogue Panel");
    panel = go->AddComponent<DialoguePanel>();
    panel->lettersPerSecond = 0;
    // These events are static, so they outlive this object and count dialogues of any controller.
    // Passing this as owner lets the destructor unsubscribe; without that, a later dialogue would
    // call into a destroyed object.
    DialogueTreeController::OnDialogueStarted.Subscribe([this](DialogueTreeController*) { ++started; }, this);
    DialogueTreeController::OnDialogueFinished.Subscribe([this](DialogueTreeController*) { ++finished; }, this);
  }
  ~DialogueWorld() {
    DialogueTreeController::OnDialogueStarted.UnsubscribeOwner(this);
    DialogueTreeController::OnDialogueFinished.UnsubscribeOwner(this);
  }

  const DialogueTree* AddTree(const std::string& key, const std::string& json) {
    auto tree = DialogueTree::Parse(Json::parse(json), key, "dialogues/" + key + ".json", &world);
    // Taken before the move, which empties the unique_ptr. The library owns the tree from then on,
    // so callers must not delete the result.
    const DialogueTree* p = tree.get();
    DialogueLibrary::Of(world).Add(std::move(tree));
    return p;
  }

  // An NPC object with an actor and a controller running `key`.
  DialogueTreeController* MakeSpeaker(const std::string& name, const std::string& key) {
    GameObject* go = world.CreateGameObject(name);
    go->AddComponent<DialogueActor>()->actorName = name;
    auto* c = go->AddComponent<DialogueTreeController>();
    c->tree = key;
    return c;
  }

  void Frame() { world.Step(0.02f); }
};

}  // namespace eng::dlgtest
