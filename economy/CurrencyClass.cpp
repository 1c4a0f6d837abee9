/*
 * Stateless front for the balances: each call looks up the current CurrencyManager and reads or
 * changes it there. Spending checks the balance first and then has the manager decrease it, which
 * also raises the change event and asks for a save. Without a manager, queries answer empty or
 * false and increases do nothing but log.
 */
#include "economy/CurrencyClass.h"

#include "core/hub/PanelHub.h"
#include "economy/BattlePassDataSO.h"
#include "economy/CurrencyManager.h"

namespace {
CurrencyManager* Manager() {
  CurrencyManager* m = CurrencyManager::instance.get();
  if (!m) eng::Log::DebugWarning("THERE IS NO CURRENCY MANAGER");
  return m;
}
}  // namespace

std::string CurrencyClass::GetCurrencyIcon(Cost cost) {
  CurrencyManager* m = Manager();
  if (!m) return {};
  switch (cost.currencyType) {
    case CURRENCY_TYPE::GOLD:
      return m->iconGold;
    case CURRENCY_TYPE::DIAMOND:
      return m->iconDiamond;
    case CURRENCY_TYPE::PLAYER_POIN:
      return m->iconPlayerPoint;
  }
  return {};
}

std::string CurrencyClass::GetCurrencyString(Cost cost) { return GetCurrencyString(cost.currencyType, cost.amount); }

std::string CurrencyClass::GetCurrencyString(CURRENCY_TYPE currencyType, int amount) {
  return CurrencyText(currencyType, amount);
}

bool CurrencyClass::IsPlayerCurrencyEnough(CURRENCY_TYPE currencyType, int amount) {
  CurrencyManager* m = Manager();
  if (!m) return false;
  switch (currencyType) {
    case CURRENCY_TYPE::GOLD:
      return m->currentGold >= amount;
    case CURRENCY_TYPE::DIAMOND:
      return m->currentDiamond >= amount;
    case CURRENCY_TYPE::PLAYER_POIN:
      return m->currentPlayerPoin >= amount;
  }
  return false;
}

void CurrencyClass::SpendCurrency(Cost cost, bool& isSuccess) {
  SpendCurrency(cost.currencyType, cost.amount, isSuccess);
}

void CurrencyClass::SpendCurrency(CURRENCY_TYPE currencyType, int amount, bool& isSuccess) {
  // Cleared first so that every early return reports a failed spend.
  isSuccess = false;
  // Must come before the balance check: a balance of 0 covers -5, the manager would then refuse
  // the decrease, and the caller would still be told it had paid.
  if (amount < 0) {
    eng::Log::DebugWarning("<color=red>SPEND REFUSED: NEGATIVE AMOUNT " + std::to_string(amount) + "</color>");
    return;
  }
  if (IsPlayerCurrencyEnough(currencyType, amount)) {
    // The instance needs no null test here, because the check above answers true only when it
    // found a manager.
    CurrencyManager::instance->DecreaseCurrency(currencyType, amount);
    isSuccess = true;
    return;
  }
  // A missing manager or a kind outside the enum ends here too, since the check answers false for
  // both.
  eng::Log::DebugWarning("CURRENCY GA CUKUP");
  if (PanelHub* hub = PanelHub::Current()) hub->OpenNotEnoughCurrency();
}

void CurrencyClass::IncreaseCurrency(Cost currencyIncreased) {
  IncreaseCurrency(currencyIncreased.currencyType, currencyIncreased.amount);
}

void CurrencyClass::IncreaseCurrency(CURRENCY_TYPE currencyType, int amount) {
  if (CurrencyManager* m = Manager()) m->AddCurrency(currencyType, amount);
}

void CurrencyClass::IncreasePlayerPoinLevelUP(int amount) { IncreaseCurrency(CURRENCY_TYPE::PLAYER_POIN, amount); }

void CurrencyClass::AddBattlePassPoin(int amount) {
  if (CurrencyManager* m = Manager()) m->AddBattlePassPoin(amount);
}

// Only compares: the points stay on the balance, so 50 points satisfy entries at 20 and at 50
// alike.
bool CurrencyClass::CheckBattlePassPoinEnough(const BattlePassDataSO* data) {
  CurrencyManager* m = Manager();
  return m && data && m->currentBattlePassPoin >= data->requirementToClaim;
}
