#pragma once
// A short cut-scene: a dialogue whose lines move on by themselves, played
// with the player's HUD hidden.
#include "engine/dialogue/DialoguePanel.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/runtime/Runtime.h"

class CutsceneManager : public eng::Component {
 public:
  eng::Handle<eng::Component> canvasManager;
  eng::Handle<eng::DialogueTreeController> dialogueTree;
  eng::SceneEvent OnCutsceneFinished;

  void RunDialog(const std::string& treeKey);
  void OnDialogueFinish(bool isFinished);
  void CutsceneFinish();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<CutsceneManager>& f);

 private:
  eng::DialoguePanel* Panel() const;
};
