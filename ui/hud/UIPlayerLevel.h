#pragma once
// The HUD's level badge and experience bar.
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "ui/UIProgressBar.h"

class PlayerProgressionManager;

class UIPlayerLevel : public eng::Component {
 public:
  eng::Handle<PlayerProgressionManager> player;  // taken on the first frame
  eng::Handle<UIProgressBar> progressBar;
  eng::Handle<eng::Label> textLevel;

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIPlayerLevel>& f);

 private:
  void Draw();
  eng::Subscription sub_ = 0;
};
