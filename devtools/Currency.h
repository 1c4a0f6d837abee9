#pragma once
// The login-reward prototype's own wallet and daily claim state. Separate
// from the game's wallets: only the prototype's scene touches it.
#include <cstdint>

#include "devtools/DailyRewards.h"

class Currency {
 public:
  static inline std::int32_t currentMoney = 0;
  static inline std::int32_t currentDiamonds = 0;
  static inline DateTime nextRewardDateTime = DateTime::MinValue();
  static inline std::int32_t day = 0;
  static inline bool initialized = false;

  // Reads the save file when there is one, then shows the wallet.
  static void LoadData();
  // True once the web time has reached the next reward time, which then
  // moves to that time plus one day.
  static bool CheckDailyRewards();
  // Pays the entry of `day` (days past the table pay nothing), moves to
  // the next day and saves. Does nothing before LoadData.
  static void ClaimDailyRewards();
  static void SaveState();

  // Back to a fresh process's state (tests; a new run of the prototype).
  static void Reset();
};
