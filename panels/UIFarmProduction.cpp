/*
 * Switches between the two tabs and remembers the farm and skin they work on. Opening the
 * production tab goes through Set again, because hiding that tab drops its subscriptions and only
 * SetSkinInfo makes new ones. The skin tab reports a choice back through EquipSkin.
 */
#include "panels/UIFarmProduction.h"

#include "core/data/ShopItemKinds.h"
#include "ranch/FarmEntityManager.h"

void UIFarmProduction::Reflect(eng::FieldList<UIFarmProduction>& f) {
  f.Field("productionTab", &UIFarmProduction::productionTab)
      .Field("skinTab", &UIFarmProduction::skinTab)
      .Callable("OpenProductionTab", &UIFarmProduction::OpenProductionTab)
      .Callable("OpenSkinTab", &UIFarmProduction::OpenSkinTab);
}

void UIFarmProduction::Set(const ShopItemDataSO_FarmSlot* farmIndex) {
  currentFarmIndex = eng::AssetRef<ShopItemDataSO_FarmSlot>(farmIndex);
  if (UIFarm_SkinTab* skins = skinTab.get()) skins->gameObject()->SetActive(false);
  UIFarm_ProductionTab* production = productionTab.get();
  // Activated before SetSkinInfo, so the tab is already enabled when it subscribes to the farm's
  // record.
  if (production) production->gameObject()->SetActive(true);
  FarmEntityManager* farms = FarmEntityManager::instance.get();
  currentFarmSkin = eng::AssetRef<SkinDataSO_FarmProduction>(farms ? farms->GetCurrentSkin(farmIndex) : nullptr);
  if (production) production->SetSkinInfo(currentFarmSkin.get(), farmIndex);
}

// An index other than 0 or 1 leaves the tabs as they are.
void UIFarmProduction::SwitchTab(int index) {
  if (index == 0) OpenProductionTab();
  if (index == 1) OpenSkinTab();
}

void UIFarmProduction::OpenSkinTab() {
  if (UIFarm_ProductionTab* production = productionTab.get()) production->gameObject()->SetActive(false);
  UIFarm_SkinTab* skins = skinTab.get();
  if (!skins) return;
  skins->gameObject()->SetActive(true);
  skins->Set(currentFarmSkin.get());
}

void UIFarmProduction::EquipSkin(const SkinDataSO_FarmProduction* skinData) {
  // The batch so far is paid out before the farm changes its skin.
  if (FarmEntityManager* farms = FarmEntityManager::instance.get())
    farms->SetSkinFarm(currentFarmIndex.get(), skinData, true);
  // OpenSkinTab reads this stored skin, while Set asks the manager afresh.
  currentFarmSkin = eng::AssetRef<SkinDataSO_FarmProduction>(skinData);
}
