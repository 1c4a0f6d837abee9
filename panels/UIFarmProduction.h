#pragma once
// The farm panel: a production tab and a skin tab for one farm, made once
// by the panel hub and handed the farm on every opening.
#include "core/data/SkinKinds.h"
#include "engine/runtime/Runtime.h"
#include "panels/UIFarm_ProductionTab.h"
#include "panels/UIFarm_SkinTab.h"
#include "ui/PanelData.h"

class ShopItemDataSO_FarmSlot;

class UIFarmProduction : public eng::Component, public PanelData<const ShopItemDataSO_FarmSlot*> {
 public:
  eng::Handle<UIFarm_ProductionTab> productionTab;
  eng::Handle<UIFarm_SkinTab> skinTab;
  eng::AssetRef<ShopItemDataSO_FarmSlot> currentFarmIndex;
  eng::AssetRef<SkinDataSO_FarmProduction> currentFarmSkin;

  void Set(const ShopItemDataSO_FarmSlot* farmIndex) override;
  void SwitchTab(int index);
  void OpenProductionTab() { Set(currentFarmIndex.get()); }
  void OpenSkinTab();
  void EquipSkin(const SkinDataSO_FarmProduction* skinData);

  static void Reflect(eng::FieldList<UIFarmProduction>& f);
};
