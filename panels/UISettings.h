#pragma once
// The settings panel: language, graphics quality and camera sensitivity.
// The toggles and the slider show the settings manager's values and follow
// its events; the sensitivity is applied and saved when the panel closes,
// not while the slider is dragged.
#include "engine/runtime/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

class SettingManager;

class UISettings : public eng::Component {
 public:
  eng::Handle<SettingManager> settingManager;
  eng::Handle<eng::Toggle> toggleLanguageIndo, toggleLanguageEng, toggleQualityLow, toggleQualityMed, toggleQualityHigh;
  eng::Handle<eng::Slider> sliderCameraSensitifity;

  void RedeemCode();
  void TeleportHome();

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UISettings>& f);

 private:
  void ShowLocale(const std::string& code);
  void ShowQuality(int index);
  void Unsubscribe();
  bool subscribed_ = false;
};
