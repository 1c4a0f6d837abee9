#pragma once
// Whether this run shows the developer tools (the game's --developer
// option). Off for players: the developer panel removes itself.
#include "engine/runtime/Runtime.h"

struct DeveloperMode {
  static inline bool enabled = false;
};

// On the root of the developer panel: hides it unless developer mode is
// on; its DEV button opens and closes the list of tools.
class DeveloperPanel : public eng::Component {
 public:
  eng::Handle<eng::GameObject> content;

  void Toggle() {
    if (content) content->SetActive(!content->activeSelf());
  }
  void Awake() override {
    if (!DeveloperMode::enabled) gameObject()->SetActive(false);
  }
  static void Reflect(eng::FieldList<DeveloperPanel>& f) {
    f.Field("content", &DeveloperPanel::content).Callable("Toggle", &DeveloperPanel::Toggle);
  }
};
