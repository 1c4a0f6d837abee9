#pragma once
// A counter label that walks one step at a time toward its target value,
// as "<prefix><value>" (e.g. "Koin 120").
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"

class AnimatedText : public eng::Component {
 public:
  eng::Handle<eng::Label> _text;
  std::string prefix;
  int currency = 0;
  int targetCurrency = 0;
  float timer = 0;

  void SetValue(int value) { targetCurrency = value; }

  void Update() override;
  static void Reflect(eng::FieldList<AnimatedText>& f);
};
