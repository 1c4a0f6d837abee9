#pragma once
// The offline banner: shown while the web time cannot be reached.
#include "engine/runtime/Runtime.h"

class TimeManager;

class UIConnectionInfo : public eng::Component {
 public:
  eng::Handle<TimeManager> timeManager;  // taken on the first frame
  eng::Handle<eng::GameObject> uiInfo;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIConnectionInfo>& f);

 private:
  void Show(bool shown);
  eng::Subscription downSub_ = 0, upSub_ = 0;
};
