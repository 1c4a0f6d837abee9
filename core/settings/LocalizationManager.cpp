#include "core/settings/LocalizationManager.h"

#include "core/save/SaveManager.h"
#include "engine/i18n/Localization.h"

void LocalizationManager::Awake() {
  if (!eng::ClaimPersistentSingleton(this, instance)) return;
  // The default is shown until the stored locale is applied; currentLocale
  // keeps its authored value until then.
  world().Service<eng::Localization>().SetLocale(defaultLocale == LOCALE_DEFAULT::EN ? "en" : "id");
}

void LocalizationManager::SetLocale(const std::string& localId) {
  if (!IsGameLocale(localId)) {
    eng::Log::Warning("UNKNOWN LOCALE '" + localId + "', KEEPING '" + currentLocale + "'");
    return;
  }
  world().Service<eng::Localization>().SetLocale(localId);
  currentLocale = localId;
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveLocale();
}
