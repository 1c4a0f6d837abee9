#pragma once
// What the incubator sign needs of the shop panel it opens: filling it with
// the incubator skins on sale, and hearing of each purchase and of the
// panel closing. The shop panel component implements it.
#include "core/data/ShopDataSO.h"
#include "core/data/SkinDataSO.h"
#include "engine/runtime/Runtime.h"

class IncubatorShopPanel {
 public:
  virtual ~IncubatorShopPanel() = default;
  virtual void Set(const ShopDataSO* shopData) = 0;
  // A purchase succeeded: the skin of the bought item.
  eng::Event<const SkinDataSO*> OnPurchase;
  eng::Event<> OnClosed;

  // The implementation on the panel object, or null.
  static IncubatorShopPanel* On(eng::GameObject* panel) {
    if (!panel) return nullptr;
    for (auto& c : panel->components())
      if (auto* shop = dynamic_cast<IncubatorShopPanel*>(c.get())) return shop;
    return nullptr;
  }
};
