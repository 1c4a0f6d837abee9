#pragma once
// A card button that buys one authored shop entry through the transaction
// manager: for gold, for diamonds, or (a rewarded-ad entry) once its ad has
// paid out. The currency shop the HUD's top-up opens is made of these.
#include "core/data/ShopItemDataSO.h"
#include "engine/runtime/Runtime.h"

class ShopEntryButton : public eng::Component {
 public:
  eng::AssetRef<ShopItemDataSO> entry;

  void BuyWithGold();
  void BuyWithDiamonds();
  // Bound to a rewarded-ad button's reward.
  void GetAdReward();

  static void Reflect(eng::FieldList<ShopEntryButton>& f);
};
