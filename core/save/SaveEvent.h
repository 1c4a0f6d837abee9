#pragma once
// Relays the save manager's save-all to a scene event bound in content.
#include "core/save/SaveManager.h"
#include "engine/runtime/Runtime.h"

class SaveEvent : public eng::Component {
 public:
  eng::Handle<SaveManager> saveManager;
  eng::SceneEvent OnSaveAllCalled;

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<SaveEvent>& f) { f.Field("OnSaveAllCalled", &SaveEvent::OnSaveAllCalled); }

 private:
  eng::Subscription subscription_ = 0;
};
