#pragma once
// A HUD button with a notification dot, lit while a reward waits to be
// claimed. The quest and achievement buttons are its two kinds.
#include "engine/runtime/Runtime.h"

class Btn_HighlightedNotification : public eng::Component {
 public:
  eng::Handle<eng::GameObject> highlightNotifObject;

  virtual void CheckIfAnyRewardNotClaimedYet(bool isTrue);

  static void Reflect(eng::FieldList<Btn_HighlightedNotification>& f) {
    f.Field("highlightNotifObject", &Btn_HighlightedNotification::highlightNotifObject);
  }
};
