#pragma once
// The player's four balances (gold, diamonds, player points, battle-pass
// points) for the whole run, one change event each, saved through the save
// manager.
//
// Balances are 32-bit; sums are worked out in 64 bits and held at the
// 32-bit limits, so a large grant can never wrap a balance negative.
// Negative amounts are refused: money only moves the way the call says.
#include <string>

#include "core/data/Cost.h"
#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

class CurrencyManager : public eng::Component, public CurrencySaveArea {
 public:
  static inline eng::Handle<CurrencyManager> instance;

  std::string iconGold;
  std::string iconDiamond;
  std::string iconPlayerPoint;
  // The authored values are the balances of a new game.
  int currentGold = 0;
  int currentDiamond = 0;
  int currentPlayerPoin = 0;
  int currentBattlePassPoin = 0;

  eng::Event<int> OnGoldChanged;
  eng::Event<int> OnDiamondChanged;
  eng::Event<int> OnPlayerPoinChanged;
  eng::Event<int> OnBattlePassPoinChanged;

  int GetCurrentGold() const { return currentGold; }
  int GetCurrentDiamond() const { return currentDiamond; }
  int GetCurrentPlayerPoint() const { return currentPlayerPoin; }
  int GetCurrentBattlePassPoin() const { return currentBattlePassPoin; }

  // Change one balance, raise its event, then ask for an automatic currency
  // save. A kind outside the enum changes nothing but still asks for the save.
  void AddCurrency(CURRENCY_TYPE currencyType, int amount);
  void DecreaseCurrency(CURRENCY_TYPE currencyType, int amount);

  // One balance and its event; no save.
  void AddGold(int amount);
  void DecreaseGold(int amount);
  void AddDiamond(int amount);
  void DecreaseDiamond(int amount);
  void AddPlayerPoin(int amount);
  void DecreasePlayerPoin(int amount);
  void AddBattlePassPoin(int amount);

  // Dying costs 5 % of the gold (rounded half to even); the new balance is saved.
  void DeathPenalty();

  // CurrencySaveArea
  CurrencyValues GetCurrencyToSave() const override;
  void Load(int gold, int diamond, int playerPoin, int battlePassPoin) override;

  // a + b and a * b in 64 bits, held within the 32-bit range.
  static int SaturatingAdd(int a, long long b);
  static int SaturatingMul(int a, int b);

  void Awake() override;
  static void Reflect(eng::FieldList<CurrencyManager>& f);

 private:
  // The balance and event of a kind; false for a kind outside the enum.
  bool Slot(CURRENCY_TYPE type, int*& balance, eng::Event<int>*& changed);
  bool Change(CURRENCY_TYPE type, int amount, int sign, const char* what);
  void RequestSave();
  void NoteUnsaved();
};
