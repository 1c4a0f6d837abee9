#pragma once
// Every prize goes through here: who receives it, how many times, whether
// the reward pop-up shows, and the name, icon and amount a panel shows.
#include <string>

#include "core/data/RewardData.h"
#include "economy/Refusal.h"

class BattlePassDataSO;

class RewardClass {
 public:
  // Grants the record (taken by value, so the caller's copy never changes).
  // Not money: one pop-up for the whole record, then `amount` single grants
  // (none when amount < 1). Money: no pop-up, the cost's amount added once.
  static void GetReward(RewardData rewardData);
  static void GetReward(Cost currencyReward, int amount);
  static void GetReward(const ItemData* itemReward, int amount);
  static void GetReward(const DinoDataSO* dinoReward, int amount);
  static void GetReward(const SkinDataSO* skinReward, int amount);

  // The pop-up alone; nothing is granted.
  static void GetRewardOnlyUINoData(const DinoDataSO* dinoReward, int amount);
  static void GetRewardOnlyUINoData(Cost currencyReward, int amount);
  static void GetRewardOnlyUINoData(const std::string& titleReward, const std::string& iconReward, int amount);

  // Why the prize cannot be handed over now; a claim is marked only without
  // a refusal. Items always can: a full bag drops them for later.
  static Refusal WhyUndeliverable(const RewardData& reward);

  // The battle-pass card's claim: through the transaction manager's check.
  static bool ClaimRewardBattlePass(const BattlePassDataSO* data);

  static int GetRewardAmount(const RewardData& reward);
  static std::string GetRewardName(const RewardData& reward);
  static std::string GetRewardIcon(const RewardData& reward);
};
