#pragma once
// A price or an amount of one currency. Held inline in authored data and
// passed by value everywhere.
#include <string>

#include "engine/runtime/Fields.h"

enum class CURRENCY_TYPE { GOLD = 0, DIAMOND = 1, PLAYER_POIN = 2 };
DINO_ENUM_NAMES(CURRENCY_TYPE, "GOLD", "DIAMOND", "PLAYER_POIN")

struct Cost {
  CURRENCY_TYPE currencyType = CURRENCY_TYPE::GOLD;
  int amount = 0;

  bool operator==(const Cost&) const = default;
  static void Reflect(eng::FieldList<Cost>& f) {
    f.Field("currencyType", &Cost::currencyType).Field("amount", &Cost::amount);
  }
};

// The display text of an amount: "TQ 5" gold, "D 5" diamonds, "PP 5" player
// points; "ERROR CURRENCY STRING" for any other kind.
inline std::string CurrencyText(CURRENCY_TYPE type, int amount) {
  switch (type) {
    case CURRENCY_TYPE::GOLD:
      return "TQ " + std::to_string(amount);
    case CURRENCY_TYPE::DIAMOND:
      return "D " + std::to_string(amount);
    case CURRENCY_TYPE::PLAYER_POIN:
      return "PP " + std::to_string(amount);
  }
  return "ERROR CURRENCY STRING";
}
