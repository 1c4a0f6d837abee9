#pragma once
// The farm panel's skin tab: the farm's current skin, and a button per farm
// skin the player can still put on a farm (a copy owned and not in use).
#include <vector>

#include "core/data/SkinKinds.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"

class UIFarmProduction;
class UIButtonItemSkin;

class UIFarm_SkinTab : public eng::Component {
 public:
  eng::Handle<UIFarmProduction> uIFarmProduction;
  eng::Handle<eng::Image> imgCurrentSkin;
  eng::TemplateRef prefabButtonSkin;
  // The skin buttons (UIButtonItemSkin) live on these objects.
  eng::Handle<eng::GameObject> btnCurrentSkinEquipped;
  eng::Handle<eng::GameObject> parentContentBtnSkins;
  std::vector<eng::Handle<eng::GameObject>> btns;

  void Set(const SkinDataSO_FarmProduction* currentSkin);

  static void Reflect(eng::FieldList<UIFarm_SkinTab>& f);

 private:
  void Rebuild();
  void OnSkinChosen(const SkinDataSO* skin);
};
