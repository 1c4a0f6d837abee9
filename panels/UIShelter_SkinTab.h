#pragma once
// The pen panel's skin tab: the current skin and a button per free copy of
// the player's pen skins of the pen's habitat; pressing one equips it.
#include <vector>

#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIShelter;
class UIButtonItemSkin;

class UIShelter_SkinTab : public eng::Component {
 public:
  eng::Handle<UIShelter> uiShelter;
  eng::Handle<eng::GameObject> parentContentBtnSkins;
  eng::TemplateRef prefabButtonSkin;
  eng::Handle<UIButtonItemSkin> btnCurrentSkin;
  eng::Handle<eng::Image> imgSkinIcon;
  eng::Handle<eng::Label> textSkinName, textProductionMaxEarning, textProductionRate;
  eng::AssetRef<ShopItemDataSO_ShelterSlot> currentShelter;
  eng::AssetRef<SkinDataSO_Shelter> currentSkin;
  std::vector<eng::Handle<UIButtonItemSkin>> btns;

  void Set(const ShopItemDataSO_ShelterSlot* slot);
  void GenerateButtonOwnedSkin();
  void DeleteTemp();
  void OnSkinEquipped(const SkinDataSO* skin);

  static void Reflect(eng::FieldList<UIShelter_SkinTab>& f);
};
