/*
 * Shows the wallet in two counters and spawns a panel for each reward. The first live component
 * becomes the shared instance, and only that one clears it when destroyed, so a duplicate's end
 * leaves it intact.
 */
#include "devtools/CurrencyUI.h"

#include "devtools/RewardPanel.h"

void CurrencyUI::Awake() {
  if (!instance) instance.Reset(this);
}

void CurrencyUI::OnDestroy() {
  if (instance.get() == this) instance.Reset(nullptr);
}

void CurrencyUI::SetCurrency(int money, int diamonds) {
  if (moneyText) moneyText->SetValue(money);
  if (diamondText) diamondText->SetValue(diamonds);
}

void CurrencyUI::GiveNotification(int money, int diamonds, RewardType rewardType, int value) {
  // Without a panel object, notifications are attached to this object instead.
  eng::Transform* parent = panel ? &panel->transform() : &transform();
  eng::GameObject* shown = eng::Instantiate(rewardPanel, parent);
  if (!shown) return;
  if (RewardPanel* p = shown->GetComponent<RewardPanel>()) p->SetData(money, diamonds, rewardType, value);
}

void CurrencyUI::Reflect(eng::FieldList<CurrencyUI>& f) {
  f.Field("moneyText", &CurrencyUI::moneyText)
      .Field("diamondText", &CurrencyUI::diamondText)
      .Field("rewardPanel", &CurrencyUI::rewardPanel)
      .Field("panel", &CurrencyUI::panel);
}
