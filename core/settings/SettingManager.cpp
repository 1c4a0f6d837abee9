/*
 * Reads three stored values on Start and sends each through its setter, the same path later
 * changes take. A setter applies the value to its target, records it in a field, raises its event
 * and then saves all three fields together. Start fetches the localization manager and the camera
 * target before LoadSettings, because the setters reach for both. If either is absent, the value
 * is still recorded, announced and saved.
 */
#include "core/settings/SettingManager.h"

#include "core/save/SaveKeys.h"
#include "engine/quality/QualitySettings.h"
#include "engine/store/SaveStore.h"

void SettingManager::Reflect(eng::FieldList<SettingManager>& f) {
  f.Field("defaultLocalSet", &SettingManager::defaultLocalSet)
      .Field("defaultCameraSensitifity", &SettingManager::defaultCameraSensitifity)
      .Field("defaultQualitySet", &SettingManager::defaultQualitySet);
}

void SettingManager::Awake() { eng::ClaimSceneSingleton(this, instance); }

void SettingManager::Start() {
  localizationManager = LocalizationManager::instance;
  // The handle holds an eng::Component, so the target found is cast to one here and cast back in
  // PlayerManager. If nothing is found the handle stays null.
  playerManager_ = dynamic_cast<eng::Component*>(world().FindObjectOfType<CameraLookTarget>(true));
  LoadSettings();
}

CameraLookTarget* SettingManager::PlayerManager() const {
  return dynamic_cast<CameraLookTarget*>(playerManager_.get());
}

namespace {
// A setting that can't be read falls back to its default, with a warning.
template <class T>
T ReadSetting(eng::SaveStore& store, const char* key, const T& fallback) {
  try {
    return store.Load<T>(key, fallback);
  } catch (const std::exception& e) {
    eng::Log::Warning(std::string("LOAD SETTING FAILED: ") + e.what());
    return fallback;
  }
}
}  // namespace

void SettingManager::LoadSettings() {
  eng::SaveStore& store = world().Service<eng::SaveStore>();
  // All three fields are filled before the first setter runs, because every setter saves all
  // three. Applying the language straight after reading it would write the initial 0 of the other
  // two fields over their stored values.
  localeSelected = ReadSetting(store, SaveKeys::kLocale, defaultLocalSet);
  cameraSensitifitySet = ReadSetting(store, SaveKeys::kCameraSensitivity, defaultCameraSensitifity);
  qualitySet = ReadSetting(store, SaveKeys::kQuality, defaultQualitySet);
  SetLanguage(localeSelected);
  SetCameraSensitifity(cameraSensitifitySet);
  SetGraphicQuality(qualitySet);
}

void SettingManager::SetLanguage(const std::string& localId) {
  std::string code = localId;
  if (!LocalizationManager::IsGameLocale(code)) {
    // Keep the language in use rather than storing a code no table has.
    LocalizationManager* loc = localizationManager.get();
    // The fallback goes from the locale in use to the default and then to "id", taking the first
    // that IsGameLocale accepts. The code stored and announced below is this one, not the
    // argument.
    code = loc && LocalizationManager::IsGameLocale(loc->currentLocale) ? loc->currentLocale
           : LocalizationManager::IsGameLocale(defaultLocalSet)         ? defaultLocalSet
                                                                        : "id";
    eng::Log::Warning("UNKNOWN LOCALE '" + localId + "', KEEPING '" + code + "'");
  }
  if (LocalizationManager* loc = localizationManager.get()) loc->SetLocale(code);
  localeSelected = code;
  OnLocaleSet.Invoke(code);
  SaveSettings();
}

void SettingManager::SetCameraSensitifity(float percent) {
  if (CameraLookTarget* player = PlayerManager()) player->SetCameraLook(percent);
  cameraSensitifitySet = percent;
  OnCameraSensitifitySet.Invoke(percent);
  SaveSettings();
}

void SettingManager::SetGraphicQuality(int qualityIndex) {
  if (qualityIndex >= 0 && qualityIndex <= 2) eng::QualitySettings::Of(world()).SetLevel(qualityIndex * 2);
  qualitySet = qualityIndex;
  OnQualitySet.Invoke(qualityIndex);
  SaveSettings();
}

void SettingManager::SaveSettings() {
  eng::SaveStore& store = world().Service<eng::SaveStore>();
  store.Save(SaveKeys::kLocale, localeSelected);
  store.Save(SaveKeys::kCameraSensitivity, cameraSensitifitySet);
  store.Save(SaveKeys::kQuality, qualitySet);
}
