#pragma once
// The login-reward prototype's wallet on screen: two counters and the
// place where reward notifications appear.
#include "devtools/AnimatedText.h"
#include "devtools/DailyRewards.h"
#include "engine/runtime/Runtime.h"

class CurrencyUI : public eng::Component {
 public:
  static inline eng::Handle<CurrencyUI> instance;

  eng::Handle<AnimatedText> moneyText;
  eng::Handle<AnimatedText> diamondText;
  eng::TemplateRef rewardPanel;
  eng::Handle<eng::GameObject> panel;

  void SetCurrency(int money, int diamonds);
  void GiveNotification(int money, int diamonds, RewardType rewardType, int value);

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<CurrencyUI>& f);
};
