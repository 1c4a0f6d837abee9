#pragma once
// A yes-or-no question about one owned dino (butcher it, evolve it, make it
// the companion). The panel answers once through OnConfirmAccepted.
#include "engine/runtime/Runtime.h"

class UIConfirmDino : public eng::Component {
 public:
  eng::Event<bool> OnConfirmAccepted;

  // The player's answer.
  void Answer(bool accepted) { OnConfirmAccepted.Invoke(accepted); }

  static void Reflect(eng::FieldList<UIConfirmDino>&) {}
};
