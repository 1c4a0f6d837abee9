/*
 * Shows the player's battle-pass points against the track and keeps the reward cards in step with
 * the claim records. Enabling the panel subscribes to the wallet's points event and the pass's
 * claim event, disabling it drops both. The cards are built once from Start, after the first
 * OnEnable, and later claims reach them through OnRewardClaimed. Without a wallet or a pass
 * manager the parts that depend on it are skipped.
 */
#include "panels/UIPanelBattlePass.h"

#include <algorithm>

#include "economy/BattlePassManager.h"
#include "economy/CurrencyManager.h"

void UIPanelBattlePass::Reflect(eng::FieldList<UIPanelBattlePass>& f) {
  using P = UIPanelBattlePass;
  f.Field("textPlayerBattlePassPoin", &P::textPlayerBattlePassPoin)
      .Field("progressBattlePass", &P::progressBattlePass)
      .Field("parentContentFreeReward", &P::parentContentFreeReward)
      .Field("parentContentPremiumReward", &P::parentContentPremiumReward)
      .Field("parentBattlePassCheckPoint", &P::parentBattlePassCheckPoint)
      .Field("cardTemplate", &P::cardTemplate)
      .Field("checkPointTemplate", &P::checkPointTemplate);
}

// Fills only the handles that are still empty. Both OnEnable and GenerateRewardButton call it, so
// a manager that did not exist at the first enabling can still be picked up when the cards are
// made.
void UIPanelBattlePass::TakeManagers() {
  if (!battlePassManager) battlePassManager = BattlePassManager::Instance;
  if (!currencyManager) currencyManager = CurrencyManager::instance;
}

void UIPanelBattlePass::OnEnable() {
  TakeManagers();
  if (CurrencyManager* wallet = currencyManager.get()) {
    wallet->OnBattlePassPoinChanged.Subscribe([this](int points) { OnBattlePassPoinChanged(points); }, this);
    // The event reports later changes only, so the current points are pushed through the same
    // handler once by hand.
    OnBattlePassPoinChanged(wallet->currentBattlePassPoin);
  }
  if (BattlePassManager* pass = battlePassManager.get())
    pass->OnRewardClaimed.Subscribe([this](const BattlePassDataSO* entry) { OnRewardClaimed(entry); }, this);
  // Claims made while the panel was disabled did not reach it, hence this pass over the records.
  // On the first enabling the card list is still empty and nothing happens.
  UpdateRewardCard();
}

void UIPanelBattlePass::OnDisable() {
  if (CurrencyManager* wallet = currencyManager.get()) wallet->OnBattlePassPoinChanged.UnsubscribeOwner(this);
  if (BattlePassManager* pass = battlePassManager.get()) pass->OnRewardClaimed.UnsubscribeOwner(this);
}

void UIPanelBattlePass::OnBattlePassPoinChanged(int points) {
  if (eng::Label* l = textPlayerBattlePassPoin.get()) l->SetText(std::to_string(points));
  // The bar shows the way to the last entry of the track: full once every
  // threshold is reached.
  if (UIProgressBar* bar = progressBattlePass.get()) {
    BattlePassManager* pass = battlePassManager.get();
    int last = pass ? pass->GetLastClaimPointRequirement() : 0;
    // With a last threshold of 600, 150 points give 0.25 and 900 points are held at 1. A last
    // threshold of 0, also used when there is no manager, shows a full bar and avoids dividing by
    // zero.
    bar->SetProgress(last > 0 ? std::clamp(static_cast<float>(points) / static_cast<float>(last), 0.0f, 1.0f) : 1.0f);
  }
}

void UIPanelBattlePass::UpdateRewardCard() {
  BattlePassManager* pass = battlePassManager.get();
  if (!pass) return;
  for (size_t i = 0; i < uIRewardBattles.size() && i < pass->battlePassRewards.size(); ++i)
    if (UIRewardBattlePass* card = uIRewardBattles[i].get()) card->SetClaimed(pass->battlePassRewards[i].isClaimed);
}

// Appends to the card and marker lists without clearing them, so it is meant to run once, from
// Start.
void UIPanelBattlePass::GenerateRewardButton() {
  TakeManagers();
  BattlePassManager* pass = battlePassManager.get();
  if (!pass || cardTemplate.empty()) return;
  for (const BattlePassClaimSlot& record : pass->battlePassRewards) {
    const BattlePassDataSO* entry = record.data.get();
    if (!entry) continue;
    eng::GameObject* row = entry->isPremiumReward ? parentContentPremiumReward.get() : parentContentFreeReward.get();
    eng::GameObject* go = eng::Instantiate(cardTemplate, row ? &row->transform() : &transform());
    UIRewardBattlePass* card = go ? go->GetComponentInChildren<UIRewardBattlePass>(true) : nullptr;
    if (!card) continue;
    // UIRewardCardClaimedUpdate finds the card to mark by comparing this pointer.
    card->data = eng::AssetRef<BattlePassDataSO>(entry);
    // The record's own amount, also for money (whose sum is in its cost).
    card->SetReward(RewardClass::GetRewardIcon(entry->reward), entry->reward.amount);
    card->SetClaimed(record.isClaimed);
    uIRewardBattles.emplace_back(card);
    if (entry->isPremiumReward && !checkPointTemplate.empty()) {
      eng::GameObject* holder = parentBattlePassCheckPoint.get();
      eng::GameObject* m = eng::Instantiate(checkPointTemplate, holder ? &holder->transform() : &transform());
      if (UIBattlePassCheckPoint* marker = m ? m->GetComponentInChildren<UIBattlePassCheckPoint>(true) : nullptr) {
        marker->Set(entry->requirementToClaim);
        uiCheckPoints.emplace_back(marker);
      }
    }
  }
}

// Matches by asset pointer, not by content, and stops at the first card that holds the entry.
void UIPanelBattlePass::UIRewardCardClaimedUpdate(const BattlePassDataSO* data) {
  for (auto& c : uIRewardBattles)
    if (UIRewardBattlePass* card = c.get(); card && card->data.get() == data) {
      card->SetClaimed(true);
      return;
    }
}
