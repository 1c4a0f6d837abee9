#pragma once
// The scene's screen effects (flying coins after a currency gain). Does
// nothing until the effects are built.
#include "economy/Cost.h"
#include "engine/runtime/Runtime.h"

class UIVFXManager : public eng::Component {
 public:
  static inline eng::Handle<UIVFXManager> instance;

  // Coins or gems of `cost` burst from `source` (a UI object) to the wallet.
  virtual void ShowVFXBurst(Cost /*cost*/, eng::GameObject* /*source*/) {}

  void Awake() override;
};
