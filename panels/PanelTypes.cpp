#include "panels/PanelTypes.h"

#include "engine/runtime/Registry.h"
#include "panels/UIInventoryBag.h"
#include "panels/UIItemDragable.h"
#include "panels/UINotEnoughCurrency.h"
#include "panels/UIPanelAddEnergy.h"
#include "panels/UIPanelShop.h"
#include "panels/UIPanelShop_ConfirmationBuy.h"
#include "panels/UIPanelUnlockFarmSlot.h"
#include "panels/UIPanelUnlockShelterSlot.h"
#include "panels/UIPopUpRewards.h"
#include "panels/UIRewardCard.h"
#include "panels/UIShopButton.h"
#include "panels/UIShopEggIncubator.h"
#include "panels/UIShopItem.h"
#include "panels/UIUnlockKandang.h"

void RegisterPanelTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  using eng::ComponentRegistry;
  ComponentRegistry::Register<UIRewardCard>("UIRewardCard");
  ComponentRegistry::Register<UIPopUpRewards>("UIPopUpRewards");
  ComponentRegistry::Register<UIShopItem>("UIShopItem");
  ComponentRegistry::Register<UIPanelShop_ConfirmationBuy>("UIPanelShop_ConfirmationBuy");
  ComponentRegistry::Register<UIPanelShop>("UIPanelShop");
  ComponentRegistry::Register<UIPanelAddEnergy>("UIPanelAddEnergy");
  ComponentRegistry::Register<UIPanelUnlockFarmSlot>("UIPanelUnlockFarmSlot");
  ComponentRegistry::Register<UIPanelUnlockShelterSlot>("UIPanelUnlockShelterSlot");
  ComponentRegistry::Register<UIUnlockKandang>("UIUnlockKandang");
  ComponentRegistry::Register<UIEggIncubatorShopCard>("UIEggIncubatorShopCard");
  ComponentRegistry::Register<UIShopEggIncubator>("UIShopEggIncubator");
  ComponentRegistry::Register<UIShopButton>("UIShopButton");
  ComponentRegistry::Register<UIInventoryBag>("UIInventoryBag");
  ComponentRegistry::Register<UIItemDragable>("UIItemDragable");
  ComponentRegistry::Register<UINotEnoughCurrency>("UINotEnoughCurrency");
}
