#pragma once
// A localized text fetched on the spot, with the caller's default on any
// failure.
#include <string>

#include "engine/i18n/LocalizedString.h"

class LoadLocalize {
 public:
  static std::string LoadString(const eng::LocalizedString& localizedString, const std::string& defaultString) {
    try {
      return localizedString.GetLocalizedString(defaultString);
    } catch (const std::exception&) {
      return defaultString;
    }
  }
};
