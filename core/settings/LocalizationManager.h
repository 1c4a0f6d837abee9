#pragma once
// Selects the active locale of the string tables and remembers its code.
#include <string>

#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

enum class LOCALE_DEFAULT { ID = 0, EN = 1 };
DINO_ENUM_NAMES(LOCALE_DEFAULT, "ID", "EN")

class LocalizationManager : public eng::Component, public LocaleSaveArea {
 public:
  static inline eng::Handle<LocalizationManager> instance;

  LOCALE_DEFAULT defaultLocale = LOCALE_DEFAULT::ID;
  std::string currentLocale;

  // The locales the game ships.
  static bool IsGameLocale(const std::string& code) { return code == "id" || code == "en"; }

  std::string GetCurrentLocale() const override { return currentLocale; }
  // Selects the locale, remembers it and saves it. A code that is not one of
  // the game's locales (a damaged save, say) keeps the current one.
  void SetLocale(const std::string& localId);
  void Load(const std::string& loadLocale) override { SetLocale(loadLocale); }

  void Awake() override;
  static void Reflect(eng::FieldList<LocalizationManager>& f) {
    f.Field("defaultLocale", &LocalizationManager::defaultLocale)
        .Field("currentLocale", &LocalizationManager::currentLocale);
  }
};
