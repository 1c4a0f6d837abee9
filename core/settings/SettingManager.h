#pragma once
// The player's three settings (language, camera sensitivity, graphics
// quality): loaded and applied when each playable scene starts, saved
// whenever one changes.
#include <string>

#include "core/settings/CameraLookTarget.h"
#include "core/settings/LocalizationManager.h"
#include "engine/runtime/Runtime.h"

class SettingManager : public eng::Component {
 public:
  static inline eng::Handle<SettingManager> instance;

  eng::Handle<LocalizationManager> localizationManager;
  std::string defaultLocalSet = "id";
  float defaultCameraSensitifity = 0.5f;
  int defaultQualitySet = 1;
  std::string localeSelected;
  float cameraSensitifitySet = 0;
  int qualitySet = 0;

  eng::Event<const std::string&> OnLocaleSet;
  eng::Event<float> OnCameraSensitifitySet;
  eng::Event<int> OnQualitySet;

  void LoadSettings();
  void SetLanguage(const std::string& localId);
  void SetCameraSensitifity(float percent);
  // 0, 1 and 2 select the engine's levels 0, 2 and 4; any other value is
  // stored and announced but changes no level.
  void SetGraphicQuality(int qualityIndex);
  void SaveSettings();

  void Awake() override;
  void Start() override;
  static void Reflect(eng::FieldList<SettingManager>& f);

 private:
  CameraLookTarget* PlayerManager() const;
  eng::Handle<eng::Component> playerManager_;
};
