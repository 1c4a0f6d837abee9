#pragma once
// A hook for objects that react to the passing of web time; the prototype
// ships it without behaviour.
#include "devtools/DateTime.h"
#include "engine/runtime/Runtime.h"

class WorldTimeBehaviour : public eng::Component {
 public:
  DateTime nextTime;
  void Start() override {}
  virtual void OnTimePassed() {}
  static void Reflect(eng::FieldList<WorldTimeBehaviour>&) {}
};
