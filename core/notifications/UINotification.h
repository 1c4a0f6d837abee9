#pragma once
// The body of one toast: shows its text, and removes itself when its time
// on screen is over (the toast template sets how long).
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"

class UINotification : public eng::Component {
 public:
  eng::Handle<eng::Label> textNotification;
  // Seconds the toast stays before it removes itself.
  float showDuration = 2;

  void Set(const std::string& notifMessage);
  void DestroyNotification();

  void Start() override { StartCoroutine(ShowThenLeave()); }
  static void Reflect(eng::FieldList<UINotification>& f) {
    f.Field("textNotification", &UINotification::textNotification)
        .Field("showDuration", &UINotification::showDuration)
        .Callable("DestroyNotification", &UINotification::DestroyNotification);
  }

 private:
  eng::Routine ShowThenLeave();
};
