#pragma once
// The countdown over an incubator while an egg is in it: hours, minutes and
// seconds left, "01:02:05"; hours past 99 keep all their digits.
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "ranch/EggIncubator.h"

class UIEggIncubator : public eng::Component {
 public:
  eng::Handle<EggIncubator> incubator;
  eng::Handle<eng::Label> textTimeLeft;

  static std::string TimeText(float timeLeft);
  void SetTime(float timeLeft) {
    if (eng::Label* l = textTimeLeft.get()) l->SetText(TimeText(timeLeft));
  }

  void OnEnable() override {
    EggIncubator* egg = incubator.get();
    if (!egg) return;
    egg->OnIncubationTimeLeftChanged.Subscribe([this](float t) { SetTime(t); }, this);
    SetTime(egg->incubationTimeLeft);
  }
  void OnDisable() override {
    if (EggIncubator* egg = incubator.get()) egg->OnIncubationTimeLeftChanged.UnsubscribeOwner(this);
  }
  static void Reflect(eng::FieldList<UIEggIncubator>& f) {
    f.Field("incubator", &UIEggIncubator::incubator).Field("textTimeLeft", &UIEggIncubator::textTimeLeft);
  }
};
