/*
 * Turns each kind of prize into a name, an icon and an amount, and passes them to Show, which
 * fills the card.
 */
#include "panels/UIPopUpRewards.h"

#include "economy/CurrencyClass.h"
#include "economy/RewardClass.h"

void UIPopUpRewards::SetReward(const RewardData& reward) {
  Show(RewardClass::GetRewardName(reward), RewardClass::GetRewardIcon(reward), reward.amount);
}

void UIPopUpRewards::SetReward(Cost currencyGet) {
  // The count is fixed at 1, since the whole cost already goes into the text lookup.
  Show(CurrencyClass::GetCurrencyString(currencyGet), CurrencyClass::GetCurrencyIcon(currencyGet), 1);
}

void UIPopUpRewards::SetReward(const ItemData* itemData, int amount) {
  // A null item gives an empty name and icon but keeps the amount; the dinosaur and skin versions
  // do the same.
  Show(itemData ? itemData->GetItemName() : std::string(), itemData ? itemData->itemIcon : std::string(), amount);
}

void UIPopUpRewards::SetReward(const DinoDataSO* dinoData, int amount) {
  Show(dinoData ? dinoData->dinoName : std::string(), dinoData ? dinoData->dinoIcon : std::string(), amount);
}

void UIPopUpRewards::SetReward(const SkinDataSO* skinData, int amount) {
  Show(skinData ? skinData->GetSkinName() : std::string(), skinData ? skinData->skinIcon : std::string(), amount);
}

void UIPopUpRewards::SetReward(const std::string& titleReward, const std::string& iconReward, int amount) {
  Show(titleReward, iconReward, amount);
}
