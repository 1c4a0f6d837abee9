#pragma once
// Shows a floating experience text each time the companion gains
// experience in the field.
#include "engine/runtime/Runtime.h"

class ExplorationManager;

class UIDinoAssistFXManager : public eng::Component {
 public:
  // Set in the scene; the HUD's copy takes the scene's manager when empty.
  eng::Handle<ExplorationManager> explorationManager;
  eng::TemplateRef prefabFxGainExp;

  void ShowGain(int amount);

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIDinoAssistFXManager>& f);
};
