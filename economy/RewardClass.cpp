/*
 * Grants prizes of four kinds and supplies the pop-up, name, icon and amount that go with them.
 * The typed overloads pack their argument into a RewardData and hand it to the main GetReward,
 * which checks that the prize exists, shows the pop-up and calls GrantOnce as often as needed.
 * GrantOnce passes each unit to the currency, inventory, dino or player-data side. The
 * display-only calls stop at the pop-up, and WhyUndeliverable lets a claim be tested before
 * anything is marked.
 */
#include "economy/RewardClass.h"

#include "core/hub/PanelHub.h"
#include "economy/CurrencyClass.h"
#include "economy/CurrencyManager.h"
#include "economy/OwnedDinoRegistry.h"
#include "economy/TransactionManager.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "quests/AchievementClass.h"

namespace {

// The one-prize records the overloads build.
RewardData RewardOf(Cost currency, int amount) {
  // For money the sum sits in the Cost, not in this amount: a Cost of 100 with amount 1 grants
  // 100, and so does the same Cost with amount 3.
  RewardData r;
  r.rewardType = REWARD_TYPE::CURRENCY;
  r.amount = amount;
  r.currencyReward = currency;
  return r;
}
RewardData RewardOf(const ItemData* item, int amount) {
  RewardData r;
  r.rewardType = REWARD_TYPE::ITEM;
  r.amount = amount;
  r.itemReward = eng::AssetRef<ItemData>(item);
  return r;
}
RewardData RewardOf(const DinoDataSO* dino, int amount) {
  RewardData r;
  r.rewardType = REWARD_TYPE::DINO;
  r.amount = amount;
  r.dinoReward = eng::AssetRef<DinoDataSO>(dino);
  return r;
}
RewardData RewardOf(const SkinDataSO* skin, int amount) {
  RewardData r;
  r.rewardType = REWARD_TYPE::SKIN;
  r.amount = amount;
  r.skinReward = eng::AssetRef<SkinDataSO>(skin);
  return r;
}

void PopUp(const RewardData& reward) {
  // Without a hub the pop-up is skipped and the caller carries on with the grant.
  if (PanelHub* hub = PanelHub::Current()) hub->PopUpReward(reward);
}

// A prize whose asset is missing is an authoring error: it is reported and
// neither shown nor granted, so no pop-up promises something never given.
bool HasPrize(const RewardData& r) {
  switch (r.rewardType) {
    case REWARD_TYPE::CURRENCY:
      return true;
    case REWARD_TYPE::ITEM:
      return static_cast<bool>(r.itemReward);
    case REWARD_TYPE::DINO:
      return static_cast<bool>(r.dinoReward);
    case REWARD_TYPE::SKIN:
      return static_cast<bool>(r.skinReward);
  }
  // Reached when rewardType holds a value outside the four kinds, so such a record counts as
  // having no prize.
  return false;
}

void GrantOnce(const RewardData& r) {
  switch (r.rewardType) {
    case REWARD_TYPE::CURRENCY:
      // Adds the whole sum in one call, which is why GetReward leaves the repeat count at 1 for
      // money.
      CurrencyClass::IncreaseCurrency(r.currencyReward);
      AchievementClass::OnCurrencyEarn(r.currencyReward);
      return;
    case REWARD_TYPE::ITEM: {
      InventoryManager* inv = InventoryManager::Instance.get();
      if (!inv) eng::Log::DebugWarning("THERE IS NO INVENTORY MANAGER");
      // Only what the bag took counts: a unit dropped for a full bag counts
      // when it is picked up.
      const int stored = inv ? inv->AddItem(r.itemReward.get(), 1) : 0;
      // One unit is offered per call, and a missing manager counts as 0 stored, so no achievement
      // progress is made for it.
      if (stored > 0) AchievementClass::OnItemCollected(r.itemReward.get(), stored);
      return;
    }
    case REWARD_TYPE::DINO:
      if (OwnedDinoRegistry* dinos = OwnedDinoRegistry::Find())
        dinos->AddDino(r.dinoReward.get());
      else
        eng::Log::DebugWarning("THERE IS NO PLAYER DINO MANAGER");
      return;
    case REWARD_TYPE::SKIN:
      if (PlayerDataManager* data = PlayerDataManager::instance.get())
        data->UnlockSkin(r.skinReward.get());
      else
        eng::Log::DebugWarning("THERE IS NO PLAYER DATA MANAGER");
      return;
  }
}

}  // namespace

void RewardClass::GetReward(RewardData rewardData) {
  if (!HasPrize(rewardData)) {
    int kind = static_cast<int>(rewardData.rewardType);
    // The range test comes before the name lookup, because an unknown kind would index past the
    // names. A kind outside the range is logged as its number.
    std::string name =
        EnumInRange(rewardData.rewardType) ? eng::EnumNames<REWARD_TYPE>::names()[kind] : std::to_string(kind);
    eng::Log::Error("<color=red>REWARD " + name + " HAS NO PRIZE SET</color>");
    return;
  }
  // An item record with amount 3 gives one pop-up and three GrantOnce calls. A currency record
  // skips this block and is granted once, whatever its amount says.
  int repeat = 1;
  if (!rewardData.isCurrency()) {
    PopUp(rewardData);
    if (rewardData.amount < 1) return;
    repeat = rewardData.amount;
  }
  for (int i = 0; i < repeat; ++i) GrantOnce(rewardData);
}

void RewardClass::GetReward(Cost currencyReward, int amount) { GetReward(RewardOf(currencyReward, amount)); }
void RewardClass::GetReward(const ItemData* itemReward, int amount) { GetReward(RewardOf(itemReward, amount)); }
void RewardClass::GetReward(const DinoDataSO* dinoReward, int amount) { GetReward(RewardOf(dinoReward, amount)); }
void RewardClass::GetReward(const SkinDataSO* skinReward, int amount) { GetReward(RewardOf(skinReward, amount)); }

void RewardClass::GetRewardOnlyUINoData(const DinoDataSO* dinoReward, int amount) {
  // Goes past both HasPrize and GrantOnce, so the grant itself is up to the caller.
  PopUp(RewardOf(dinoReward, amount));
}

// GetReward shows no pop-up for money, so a caller that wants one pairs it with this call, as
// SellItem does.
void RewardClass::GetRewardOnlyUINoData(Cost currencyReward, int amount) { PopUp(RewardOf(currencyReward, amount)); }

void RewardClass::GetRewardOnlyUINoData(const std::string& titleReward, const std::string& iconReward, int amount) {
  if (PanelHub* hub = PanelHub::Current()) hub->PopUpReward(titleReward, iconReward, amount);
}

Refusal RewardClass::WhyUndeliverable(const RewardData& reward) {
  // The name is worked out first so that it can fill in a refusal whose check knew none. It is
  // empty itself when the prize's asset is missing.
  const std::string name = GetRewardName(reward);
  Refusal r;
  if (!HasPrize(reward))
    r = Refusal::Of(Refusal::Kind::Unavailable, name, "THE REWARD HAS NO PRIZE SET");
  else if (reward.isDino())
    r = deliverability::Dino(reward.dinoReward.get());
  else if (reward.isSkin())
    r = deliverability::Skin(reward.skinReward.get(), PlayerDataManager::instance.get());
  // Money and items with a prize set pass through with r untouched, which means no refusal.
  if (r && r.good.empty()) r.good = name;
  return r;
}

int RewardClass::GetRewardAmount(const RewardData& reward) {
  // A currency record with amount 1 and a Cost of 250 returns 250, the sum the player receives,
  // not the 1.
  return reward.isCurrency() ? reward.currencyReward.amount : reward.amount;
}

std::string RewardClass::GetRewardName(const RewardData& reward) {
  // A missing asset gives an empty name instead of a null dereference.
  switch (reward.rewardType) {
    case REWARD_TYPE::CURRENCY:
      return CurrencyClass::GetCurrencyString(reward.currencyReward);
    case REWARD_TYPE::ITEM:
      return reward.itemReward ? reward.itemReward->GetItemName() : std::string();
    case REWARD_TYPE::DINO:
      return reward.dinoReward ? reward.dinoReward->dinoName : std::string();
    case REWARD_TYPE::SKIN:
      return reward.skinReward ? reward.skinReward->GetSkinName() : std::string();
  }
  return {};
}

std::string RewardClass::GetRewardIcon(const RewardData& reward) {
  switch (reward.rewardType) {
    case REWARD_TYPE::CURRENCY: {
      CurrencyManager* m = CurrencyManager::instance.get();
      // The money icons live on the currency manager, so without one the icon name is empty.
      if (!m) return {};
      // Only diamonds have their own reward icon; player points show as gold.
      return reward.currencyReward.currencyType == CURRENCY_TYPE::DIAMOND ? m->iconDiamond : m->iconGold;
    }
    case REWARD_TYPE::ITEM:
      return reward.itemReward ? reward.itemReward->itemIcon : std::string();
    case REWARD_TYPE::DINO:
      return reward.dinoReward ? reward.dinoReward->dinoIcon : std::string();
    case REWARD_TYPE::SKIN:
      return reward.skinReward ? reward.skinReward->skinIcon : std::string();
  }
  return {};
}

bool RewardClass::ClaimRewardBattlePass(const BattlePassDataSO* data) {
  // Starts as false, so a claim with no transaction manager is reported as failed.
  bool ok = false;
  if (TransactionManager* tm = TransactionManager::instance.get()) tm->ClaimBattlePassReward(data, ok);
  eng::Log::Debug(std::string("Reward Claim:") + (ok ? "True" : "False"));
  return ok;
}
