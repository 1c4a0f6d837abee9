#pragma once
// Sells the next farm: the price pair is the farm pricing asset's entry for
// the number of farms already unlocked, whatever the slot entry holds.
#include "core/data/ShopItemKinds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "panels/UnlockPanelBase.h"
#include "ui/PanelData.h"

class FarmEntityManager;

class UIPanelUnlockFarmSlot : public UnlockPanelBase, public PanelData<const ShopItemDataSO_FarmSlot*> {
 public:
  eng::Handle<FarmEntityManager> farmEntityManager;
  eng::Handle<eng::Label> textFarmName;
  eng::Handle<eng::Image> imgFarmIcon;
  eng::AssetRef<ShopItemDataSO_FarmSlot> currentFarmSlotData;

  void Set(const ShopItemDataSO_FarmSlot* farmEntityShopItem) override;
  static void Reflect(eng::FieldList<UIPanelUnlockFarmSlot>& f);

 protected:
  const ShopItemDataSO* Entry() const override { return currentFarmSlotData.get(); }
};
