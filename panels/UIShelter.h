#pragma once
// The pen panel: production, select-dino, skin and (aquarium pens only)
// active-dino tabs for one pen slot. Every opening starts on production.
#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"
#include "ui/PanelData.h"

class UIShelter_ProductionTab;
class UIShelter_SelectDino;
class UIShelter_SkinTab;
class UIShelter_ActiveDinoInteract;

class UIShelter : public eng::Component, public PanelData<const ShopItemDataSO_ShelterSlot*> {
 public:
  eng::Handle<UIShelter_ProductionTab> productionTab;
  eng::Handle<UIShelter_SelectDino> selectDinoTab;
  eng::Handle<UIShelter_SkinTab> skinTab;
  eng::Handle<UIShelter_ActiveDinoInteract> activeDinoInteractTab;
  eng::Handle<eng::GameObject> btnAquaActiveDino;
  eng::AssetRef<ShopItemDataSO_ShelterSlot> currentShelter;
  eng::AssetRef<SkinDataSO_Shelter> currentShelterSkin;

  void Set(const ShopItemDataSO_ShelterSlot* slot) override;
  // Tab buttons: 0 production, 1 select dino, 2 skin, 3 active dino.
  void SwitchTab(int index);
  void OpenProductionTab() { Set(currentShelter.get()); }
  void OpenSelectDinoTab();
  void OpenSkinTab();
  void OpenActiveDinoInteractiveTab();
  void EquipSkin(const SkinDataSO_Shelter* skin);
  void ClosePanel() { gameObject()->SetActive(false); }

  static void Reflect(eng::FieldList<UIShelter>& f);

 private:
  // Hides every tab but `shown` (none for nullptr).
  void ShowOnly(eng::Component* shown);
};
