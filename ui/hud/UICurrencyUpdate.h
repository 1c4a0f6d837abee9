#pragma once
// One wallet's balance in its own currency text, redrawn on each change.
#include "core/data/Cost.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"

class CurrencyManager;

class UICurrencyUpdate : public eng::Component {
 public:
  eng::Handle<CurrencyManager> currencyManager;  // taken on the first frame
  CURRENCY_TYPE currencyType = CURRENCY_TYPE::GOLD;
  eng::Handle<eng::Label> textCurrency;

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UICurrencyUpdate>& f);

 private:
  eng::Event<int>* WalletEvent(CurrencyManager& wallet) const;
  eng::Subscription sub_ = 0;
};
