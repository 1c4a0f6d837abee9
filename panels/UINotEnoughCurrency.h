#pragma once
// Shown when a spend fails: says so, and its top-up button opens the
// currency shop.
#include "engine/runtime/Runtime.h"
#include "ui/ShopOpener.h"

class UINotEnoughCurrency : public eng::Component {
 public:
  void OpenPanelTopUp() {
    if (ShopOpener* opener = ShopOpener::Instance.get()) opener->OpenCurrencyShop();
  }
  static void Reflect(eng::FieldList<UINotEnoughCurrency>& f) {
    f.Callable("OpenPanelTopUp", &UINotEnoughCurrency::OpenPanelTopUp);
  }
};
