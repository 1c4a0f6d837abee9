#pragma once
// Hides its own object a while after each time it is shown.
#include "engine/runtime/Runtime.h"

class SelfDisable : public eng::Component {
 public:
  float disableTime = 5;

  void OnEnable() override { StartCoroutine(DisableLater()); }
  static void Reflect(eng::FieldList<SelfDisable>& f) { f.Field("disableTime", &SelfDisable::disableTime); }

 private:
  eng::Routine DisableLater() {
    co_await eng::WaitForEndOfFrame{};
    co_await eng::WaitForSeconds{disableTime};
    gameObject()->SetActive(false);
  }
};
