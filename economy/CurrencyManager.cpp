/*
 * Holds the four balances and sends each change through the same steps: refuse a negative amount,
 * add with saturation, raise the balance's event, mark the currency area unsaved. AddCurrency,
 * DecreaseCurrency and DeathPenalty also request a save at once, while the single-balance methods
 * and AddBattlePassPoin leave the change marked for a later write. Load replaces all balances and
 * raises their events without marking or saving.
 */
#include "economy/CurrencyManager.h"

#include <climits>
#include <cstdint>

#include "core/save/SaveManager.h"

void CurrencyManager::Reflect(eng::FieldList<CurrencyManager>& f) {
  f.Field("iconGold", &CurrencyManager::iconGold)
      .Field("iconDiamond", &CurrencyManager::iconDiamond)
      .Field("iconPlayerPoint", &CurrencyManager::iconPlayerPoint)
      .Field("currentGold", &CurrencyManager::currentGold)
      .Field("currentDiamond", &CurrencyManager::currentDiamond)
      .Field("currentPlayerPoin", &CurrencyManager::currentPlayerPoin)
      .Field("currentBattlePassPoin", &CurrencyManager::currentBattlePassPoin);
}

void CurrencyManager::Awake() { eng::ClaimPersistentSingleton(this, instance); }

// The sum is formed in 64 bits and clamped before narrowing: INT_MAX plus 1 stays INT_MAX instead
// of wrapping to a negative balance.
int CurrencyManager::SaturatingAdd(int a, long long b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

// The product of two 32-bit values always fits in 64 bits, so the clamp sees the exact result:
// 100000 * 100000 is 10000000000 and comes back as INT_MAX.
int CurrencyManager::SaturatingMul(int a, int b) {
  long long product = static_cast<long long>(a) * static_cast<long long>(b);
  if (product > INT_MAX) return INT_MAX;
  if (product < INT_MIN) return INT_MIN;
  return static_cast<int>(product);
}

// Both outputs are written only when the result is true, so the caller must test it before using
// them.
bool CurrencyManager::Slot(CURRENCY_TYPE type, int*& balance, eng::Event<int>*& changed) {
  switch (type) {
    case CURRENCY_TYPE::GOLD:
      balance = &currentGold;
      changed = &OnGoldChanged;
      return true;
    case CURRENCY_TYPE::DIAMOND:
      balance = &currentDiamond;
      changed = &OnDiamondChanged;
      return true;
    case CURRENCY_TYPE::PLAYER_POIN:
      balance = &currentPlayerPoin;
      changed = &OnPlayerPoinChanged;
      return true;
  }
  return false;
}

// Shared path of the typed changes; sign is +1 or -1 and amount is never negative past the first
// test. The result is false only for a refused amount, and AddCurrency and DecreaseCurrency
// request a save only on true. Whether the balance covers a decrease is not tested here: taking 8
// from 5 leaves -3, so callers that sell something must check first, as
// CurrencyClass::SpendCurrency does.
bool CurrencyManager::Change(CURRENCY_TYPE type, int amount, int sign, const char* what) {
  if (amount < 0) {
    eng::Log::DebugWarning(std::string("<color=red>") + what + " REFUSED: NEGATIVE AMOUNT " + std::to_string(amount) +
                           "</color>");
    return false;
  }
  int* balance = nullptr;
  eng::Event<int>* changed = nullptr;
  if (!Slot(type, balance, changed)) return true;  // nothing changes, but the caller still saves
  *balance = SaturatingAdd(*balance, static_cast<long long>(sign) * amount);
  // The balance is already updated, so a listener that reads the manager sees the same value it is
  // handed.
  changed->Invoke(*balance);
  NoteUnsaved();
  return true;
}

void CurrencyManager::NoteUnsaved() {
  // Some changes ask for no save (a picked bone's points); quitting still
  // writes them.
  if (SaveManager* save = SaveManager::Instance.get()) save->MarkChanged(SaveAreaId::Currency);
}

void CurrencyManager::RequestSave() {
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveCurrency(true);
}

void CurrencyManager::AddCurrency(CURRENCY_TYPE currencyType, int amount) {
  if (Change(currencyType, amount, +1, "ADD CURRENCY")) RequestSave();
}

void CurrencyManager::DecreaseCurrency(CURRENCY_TYPE currencyType, int amount) {
  if (Change(currencyType, amount, -1, "DECREASE CURRENCY")) RequestSave();
}

// These six ignore the result of Change, so no save is requested, yet the area is still marked as
// changed.
void CurrencyManager::AddGold(int amount) { Change(CURRENCY_TYPE::GOLD, amount, +1, "ADD GOLD"); }
void CurrencyManager::DecreaseGold(int amount) { Change(CURRENCY_TYPE::GOLD, amount, -1, "DECREASE GOLD"); }
void CurrencyManager::AddDiamond(int amount) { Change(CURRENCY_TYPE::DIAMOND, amount, +1, "ADD DIAMOND"); }
void CurrencyManager::DecreaseDiamond(int amount) { Change(CURRENCY_TYPE::DIAMOND, amount, -1, "DECREASE DIAMOND"); }
void CurrencyManager::AddPlayerPoin(int amount) { Change(CURRENCY_TYPE::PLAYER_POIN, amount, +1, "ADD PLAYER POIN"); }
void CurrencyManager::DecreasePlayerPoin(int amount) {
  Change(CURRENCY_TYPE::PLAYER_POIN, amount, -1, "DECREASE PLAYER POIN");
}

// Battle-pass points have no CURRENCY_TYPE in Slot, so the refusal, the event and the unsaved mark
// of Change are repeated here.
void CurrencyManager::AddBattlePassPoin(int amount) {
  if (amount < 0) {
    eng::Log::DebugWarning("<color=red>ADD BATTLE PASS POIN REFUSED: NEGATIVE AMOUNT " + std::to_string(amount) +
                           "</color>");
    return;
  }
  currentBattlePassPoin = SaturatingAdd(currentBattlePassPoin, amount);
  OnBattlePassPoinChanged.Invoke(currentBattlePassPoin);
  NoteUnsaved();
}

// With 1000 gold the penalty is 50 and 950 remain. With -100 it rounds to -5 and is raised to 0,
// so the balance stays, but the event and the save request still follow.
void CurrencyManager::DeathPenalty() {
  // The factor is the single-precision value nearest 0.05, as the balance
  // display and the penalty table were tuned with it.
  int penalty = eng::Mathf::RoundToInt(static_cast<float>(currentGold) * 0.05f);
  if (penalty < 0) penalty = 0;  // a debt is never made larger by dying
  currentGold = SaturatingAdd(currentGold, -static_cast<long long>(penalty));
  OnGoldChanged.Invoke(currentGold);
  RequestSave();
}

CurrencyValues CurrencyManager::GetCurrencyToSave() const {
  return {currentGold, currentDiamond, currentPlayerPoin, currentBattlePassPoin};
}

// All four balances are set before the first event, so a listener that reads another balance never
// sees a mix of old and loaded values.
void CurrencyManager::Load(int gold, int diamond, int playerPoin, int battlePassPoin) {
  currentGold = gold;
  currentDiamond = diamond;
  currentPlayerPoin = playerPoin;
  currentBattlePassPoin = battlePassPoin;
  OnGoldChanged.Invoke(currentGold);
  OnDiamondChanged.Invoke(currentDiamond);
  OnPlayerPoinChanged.Invoke(currentPlayerPoin);
  OnBattlePassPoinChanged.Invoke(currentBattlePassPoin);
}
