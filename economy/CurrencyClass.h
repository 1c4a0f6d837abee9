#pragma once
// The money hub every other part uses: enough / spend / increase, and an
// amount's display text and icon. Works on CurrencyManager::instance.
#include <string>

#include "core/data/Cost.h"

class BattlePassDataSO;

class CurrencyClass {
 public:
  // The kind's icon; empty for a kind outside the enum.
  static std::string GetCurrencyIcon(Cost cost);
  static std::string GetCurrencyString(Cost cost);
  // "TQ 1500", "D 0", "PP 3"; "ERROR CURRENCY STRING" for any other kind.
  static std::string GetCurrencyString(CURRENCY_TYPE currencyType, int amount);

  static bool IsPlayerCurrencyEnough(CURRENCY_TYPE currencyType, int amount);
  // Spends when the balance covers the amount; otherwise shows the
  // not-enough-currency panel and changes nothing. A negative amount is
  // refused outright (it would be a gift, not a price).
  static void SpendCurrency(Cost cost, bool& isSuccess);
  static void SpendCurrency(CURRENCY_TYPE currencyType, int amount, bool& isSuccess);

  static void IncreaseCurrency(Cost currencyIncreased);
  static void IncreaseCurrency(CURRENCY_TYPE currencyType, int amount);
  // One player point per level gained.
  static void IncreasePlayerPoinLevelUP(int amount);
  static void AddBattlePassPoin(int amount);
  // The battle-pass balance has reached the entry's threshold (false for no entry).
  static bool CheckBattlePassPoinEnough(const BattlePassDataSO* data);
};
