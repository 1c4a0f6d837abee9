#pragma once
// Sells a pen skin: only the payment happens here; OnPurchase tells the
// caller, who grants the skin.
#include "core/data/ShopItemKinds.h"
#include "panels/UnlockPanelBase.h"
#include "ui/PanelData.h"

class UIUnlockKandang : public UnlockPanelBase, public PanelData<const ShopItemDataSO_Skin*> {
 public:
  eng::AssetRef<ShopItemDataSO_Skin> currentFarmSlotData;
  eng::Event<> OnPurchase;

  void Set(const ShopItemDataSO_Skin* farmEntityShopItem) override {
    currentFarmSlotData = eng::AssetRef<ShopItemDataSO_Skin>(farmEntityShopItem);
    HideConfirmation();
    if (farmEntityShopItem) ShowPrices(farmEntityShopItem->goldCost, farmEntityShopItem->diamondCost);
  }
  static void Reflect(eng::FieldList<UIUnlockKandang>& f) { f.Inherit<UnlockPanelBase>(); }

 protected:
  const ShopItemDataSO* Entry() const override { return currentFarmSlotData.get(); }
  void OnPurchased() override { OnPurchase.Invoke(); }
};
