/*
 * Builds the daily-reward cards when the panel is enabled and destroys them when it is disabled.
 * The cards work directly on the entries of the manager's list: missed and taken flags are written
 * there, so they outlast the cards. Only the card of the current day has its click followed by the
 * panel.
 */
#include "panels/UIDailyReward.h"

#include "core/settings/LoadLocalize.h"

void UIDailyRewardCard::Reflect(eng::FieldList<UIDailyRewardCard>& f) {
  using C = UIDailyRewardCard;
  f.Field("_nameRewardText", &C::_nameRewardText)
      .Field("_rewardIcon", &C::_rewardIcon)
      .Field("_takenIcon", &C::_takenIcon)
      .Field("_missedIcon", &C::_missedIcon)
      .Callable("ClickCard", &C::ClickCard);
}

// Taken is tested before missed: InitializeReward flags every past day as missed, even one already
// taken, and such a day must show the taken mark.
void UIDailyRewardCard::SetRewardStat(RewardStatus* rewardStatus) {
  _currentRewardStatus = rewardStatus;
  if (!rewardStatus) return;
  SetRewardIdentity(rewardStatus->DailyRewardData.get());
  // Marks are only switched on here; the card is made fresh each showing.
  if (rewardStatus->IsAlreadyTaken) {
    if (eng::GameObject* m = _takenIcon.get()) m->SetActive(true);
  } else if (rewardStatus->IsMissed) {
    if (eng::GameObject* m = _missedIcon.get()) m->SetActive(true);
  }
}

void UIDailyRewardCard::SetRewardIdentity(const DailyRewardDataSO* data) {
  if (!data) return;  // a missing asset leaves the card as authored
  if (eng::Label* l = _nameRewardText.get()) l->SetText(LoadLocalize::Authored(data->RewardName));
  if (eng::Image* i = _rewardIcon.get()) i->sprite = data->RewardIcon;
}

void UIDailyReward::Reflect(eng::FieldList<UIDailyReward>& f) {
  f.Field("cardTemplate", &UIDailyReward::cardTemplate).Field("_rewardCardParent", &UIDailyReward::_rewardCardParent);
}

void UIDailyReward::InitializeReward() {
  if (!_dailyRewardManager) _dailyRewardManager = DailyRewardManager::Instance;
  DailyRewardManager* manager = _dailyRewardManager.get();
  if (!manager || cardTemplate.empty()) return;
  const int today = manager->CurrentDay();
  eng::Transform* parent = _rewardCardParent ? &_rewardCardParent->transform() : &transform();
  for (RewardStatus& entry : manager->Rewards) {
    // With today at 3, days 1 and 2 become missed while 3 and later stay as they are. This comes
    // before SetRewardStat, which reads the flag to pick the mark.
    if (entry.Day < today) entry.IsMissed = true;
    eng::GameObject* go = eng::Instantiate(cardTemplate, parent);
    UIDailyRewardCard* card = go ? go->GetComponentInChildren<UIDailyRewardCard>(true) : nullptr;
    if (!card) continue;
    // The card keeps this pointer, so the list's entries must stay in place while the cards live.
    card->SetRewardStat(&entry);
    if (entry.Day == today) {
      card->OnCardClicked.Subscribe([this](UIDailyRewardCard* c) { OnRewardCardSelected(c); }, this);
      eng::Log::Debug("Take Reward Day " + std::to_string(entry.Day));
    }
    _rewardCards.emplace_back(card);
  }
}

void UIDailyReward::OnRewardCardSelected(UIDailyRewardCard* cardSelected) {
  if (!cardSelected || !cardSelected->GetRewardStatus()) return;
  cardSelected->GetRewardStatus()->IsAlreadyTaken = true;
  eng::Log::Debug("Get Reward");
}

void UIDailyReward::ResetDailyReward() {
  for (auto& c : _rewardCards)
    if (UIDailyRewardCard* card = c.get()) {
      // The handler holds this panel as a bare pointer, so it is removed along with the card.
      card->OnCardClicked.UnsubscribeOwner(this);
      world().Destroy(card->gameObject());
    }
  _rewardCards.clear();
}
