#pragma once
// The fixed words of the cards and field overlays, from the "DinoCard"
// string table in the current language. The English entry is the text the
// game was written with, which is also the fallback when the table is
// absent.
#include <string>

#include "engine/i18n/LocalizedString.h"

inline std::string CardText(const char* key, const char* english) {
  return eng::LocalizedString("DinoCard", key).GetLocalizedString(english);
}

inline std::string CardText(const char* key, const char* english, const std::string& value) {
  eng::FormatArgs args{value};
  return eng::LocalizedString("DinoCard", key).GetLocalizedString(args, english);
}
