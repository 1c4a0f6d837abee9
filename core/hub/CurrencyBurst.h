#pragma once
// What the simulation asks of the scene's screen effects after a gain:
// coins or gems that burst from a UI element and fly to the HUD's wallet.
// The UI's effects manager (ui/UIVFXManager.h) implements it and, once
// made, is what CurrencyBurst::Current() finds.
//
//   if (CurrencyBurst* vfx = CurrencyBurst::Current()) vfx->ShowVFXBurst(gold, claimButton);
#include "core/data/Cost.h"
#include "engine/runtime/Runtime.h"

class CurrencyBurst : public eng::Component {
 public:
  // The running scene's effects; null when it has none.
  static CurrencyBurst* Current() { return current_ ? current_() : nullptr; }
  // How Current() finds them; the UI's effects manager sets it.
  static void SetCurrentSource(CurrencyBurst* (*source)()) { current_ = source; }

  // Coins or gems of `cost` burst from `source` (a UI object) to the wallet.
  virtual void ShowVFXBurst(Cost cost, eng::GameObject* source) = 0;

 private:
  static inline CurrencyBurst* (*current_)() = nullptr;
};
