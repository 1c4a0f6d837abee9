#pragma once
// A localized text fetched on the spot, with the caller's default on any
// failure.
#include <string>

#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/World.h"

class LoadLocalize {
 public:
  static std::string LoadString(const eng::LocalizedString& localizedString, const std::string& defaultString) {
    try {
      return localizedString.GetLocalizedString(defaultString);
    } catch (const std::exception&) {
      return defaultString;
    }
  }

  // Names written as plain text in data and scenes (a shop's title, its
  // categories, an entry's default name, what an interaction is called)
  // stay plain text there, since logs and saves print them as written; the
  // label showing one looks it up here. The table is keyed by the text
  // itself, as gettext does. A text without an entry shows as it is: dino
  // names, and item names already taken from their own table.
  static constexpr const char* kAuthoredTable = "Authored";
  static std::string Authored(const std::string& text) {
    eng::World* world = eng::World::TryCurrent();
    eng::Localization* loc = world ? world->FindService<eng::Localization>() : nullptr;
    std::string shown;
    if (loc && !text.empty() && loc->TryGet(loc->CurrentLocale(), kAuthoredTable, text, shown) && !shown.empty())
      return shown;
    return text;
  }
};
