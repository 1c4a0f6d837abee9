#pragma once
// One floating "+150EXP" text; its template moves it and removes it.
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"

class UIFxGainExp : public eng::Component {
 public:
  eng::Handle<eng::Label> textExpGained;

  void SetExpText(int amount) {
    if (eng::Label* label = textExpGained.get()) label->SetText("+" + std::to_string(amount) + "EXP");
  }
  static void Reflect(eng::FieldList<UIFxGainExp>& f) { f.Field("textExpGained", &UIFxGainExp::textExpGained); }
};
