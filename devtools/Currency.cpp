/*
 * Keeps the login-reward wallet in static fields and moves it between the save file, the daily
 * check and the screen. LoadData comes first, since a claim is ignored until it has run;
 * CheckDailyRewards then decides whether a reward is due, and ClaimDailyRewards pays it and saves.
 * The check itself writes nothing to disk, so the reward time it moves is stored by the save that
 * ends the claim.
 */
#include "devtools/Currency.h"

#include <climits>
#include <string>

#include "devtools/CurrencyUI.h"
#include "devtools/WorldTimeController.h"
#include "engine/runtime/Log.h"

namespace {

// The prototype's wallet holds 32-bit amounts; a long streak stops at the top.
std::int32_t AddClamped(std::int32_t a, std::int32_t b) {
  // Added in 64 bits so the sum cannot overflow before it is clamped: 2147483600 + 100 gives
  // 2147483700, stored as 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<std::int32_t>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum));
}

}  // namespace

void Currency::LoadData() {
  if (DailyRewards::DataExists()) {
    if (auto data = DailyRewards::LoadData()) {
      currentMoney = data->currentMoney;
      currentDiamonds = data->currentDiamonds;
      nextRewardDateTime = data->nextRewardDateTime;
      day = data->day;
    }
  }
  // Set even when there was no file or it was refused, so a first run can claim too.
  initialized = true;
  if (CurrencyUI* ui = CurrencyUI::instance.get()) ui->SetCurrency(currentMoney, currentDiamonds);
}

bool Currency::CheckDailyRewards() {
  WorldTimeController* clock = WorldTimeController::instance.get();
  const DateTime now = clock ? clock->worldTime.dateTimeNow() : DateTime::MinValue();
  if (now >= nextRewardDateTime) {
    // Counted from now, not from the old reward time, so several missed days still give one
    // reward.
    nextRewardDateTime = now.AddDays(1);
    return true;
  }
  return false;
}

void Currency::ClaimDailyRewards() {
  if (!initialized) return;
  const auto& list = DailyRewards::DailyRewardsList();
  if (day >= 0 && day < static_cast<int>(list.size())) {
    const Reward reward = list[day];
    const std::string value = std::to_string(reward.value);
    bool paid = true;
    switch (reward.rewardType) {
      case RewardType::Money:
        currentMoney = AddClamped(currentMoney, reward.value);
        eng::Log::Debug("Dapet duit sebesar " + value + " dari hadiah login harian!");
        break;
      case RewardType::Diamond:
        currentDiamonds = AddClamped(currentDiamonds, reward.value);
        eng::Log::Debug("Dapet diamond sebesar " + value + " dari hadiah login harian!");
        break;
      case RewardType::Dino:
        eng::Log::Debug("Dapet dino type " + value + " dari hadiah login harian!");
        break;
      default:
        paid = false;
    }
    if (paid) {
      eng::Log::Debug("Login lagi besok (" + nextRewardDateTime.ToString() + ") untuk mendapatkan hadiah berikutnya!");
      if (CurrencyUI* ui = CurrencyUI::instance.get())
        ui->GiveNotification(currentMoney, currentDiamonds, reward.rewardType, reward.value);
    }
  }
  // Unpaid days advance too: days 7 to 30 pay nothing, and 30 + 1 reaches kDayCount and wraps to
  // 0.
  day = day + 1 >= DailyRewards::kDayCount ? 0 : day + 1;
  SaveState();
}

void Currency::SaveState() {
  DailyRewards::SaveData(CurrencyState(currentMoney, currentDiamonds, nextRewardDateTime, day));
}

void Currency::Reset() {
  currentMoney = 0;
  currentDiamonds = 0;
  nextRewardDateTime = DateTime::MinValue();
  day = 0;
  initialized = false;
}
