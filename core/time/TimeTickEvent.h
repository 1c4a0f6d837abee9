#pragma once
// Relays the time service's one-second tick to a scene event bound in
// content, so a scene decides what counts on the clock (the player's hunger
// drain in every playable scene).
#include "core/time/TimeManager.h"
#include "engine/runtime/Runtime.h"

class TimeTickEvent : public eng::Component {
 public:
  eng::Handle<TimeManager> timeManager;
  eng::SceneEvent OnTimeChange;

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<TimeTickEvent>& f) { f.Field("OnTimeChange", &TimeTickEvent::OnTimeChange); }

 private:
  eng::Subscription subscription_ = 0;
};
