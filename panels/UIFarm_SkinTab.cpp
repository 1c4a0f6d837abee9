/*
 * Shows the farm's current skin and a list of buttons for the farm skins still free to use. A
 * click travels from the button through OnSkinChosen to the farm panel, which tells the farm
 * manager. The tab then sets itself again, so the list is always built from the manager's present
 * answer.
 */
#include "panels/UIFarm_SkinTab.h"

#include "panels/UIButtonItemSkin.h"
#include "panels/UIFarmProduction.h"
#include "player/PlayerDataManager.h"

void UIFarm_SkinTab::Reflect(eng::FieldList<UIFarm_SkinTab>& f) {
  using T = UIFarm_SkinTab;
  f.Field("uIFarmProduction", &T::uIFarmProduction)
      .Field("imgCurrentSkin", &T::imgCurrentSkin)
      .Field("prefabButtonSkin", &T::prefabButtonSkin)
      .Field("btnCurrentSkinEquipped", &T::btnCurrentSkinEquipped)
      .Field("parentContentBtnSkins", &T::parentContentBtnSkins);
}

void UIFarm_SkinTab::Set(const SkinDataSO_FarmProduction* currentSkin) {
  if (currentSkin)
    if (eng::Image* i = imgCurrentSkin.get()) i->sprite = currentSkin->skinIcon;
  if (eng::GameObject* shown = btnCurrentSkinEquipped.get())
    if (auto* btn = shown->GetComponentInChildren<UIButtonItemSkin>(true)) btn->Set(currentSkin);
  Rebuild();
}

void UIFarm_SkinTab::Rebuild() {
  // The list holds root objects, so the button component is looked up again to unsubscribe before
  // its object is destroyed.
  for (auto& b : btns)
    if (eng::GameObject* go = b.get()) {
      if (auto* btn = go->GetComponentInChildren<UIButtonItemSkin>(true)) btn->OnSkinEquipped.UnsubscribeOwner(this);
      world().Destroy(go);
    }
  btns.clear();
  PlayerDataManager* data = PlayerDataManager::instance.get();
  if (!data || prefabButtonSkin.empty()) return;
  eng::Transform* parent = parentContentBtnSkins ? &parentContentBtnSkins->transform() : &transform();
  for (SkinOwned* owned : data->GetAllUseableSkinFarm()) {
    eng::GameObject* go = eng::Instantiate(prefabButtonSkin, parent);
    UIButtonItemSkin* btn = go ? go->GetComponentInChildren<UIButtonItemSkin>(true) : nullptr;
    if (!btn) continue;
    btn->Set(owned->skinData.get());
    btn->OnSkinEquipped.Subscribe([this](const SkinDataSO* skin) { OnSkinChosen(skin); }, this);
    btns.emplace_back(go);
  }
}

// Skins of another kind fail the cast and are ignored. Equipping comes before Set, because Rebuild
// asks which skins are useable and would otherwise list them as they were before the change.
void UIFarm_SkinTab::OnSkinChosen(const SkinDataSO* skin) {
  const auto* farmSkin = dynamic_cast<const SkinDataSO_FarmProduction*>(skin);
  UIFarmProduction* panel = uIFarmProduction.get();
  if (!farmSkin || !panel) return;
  panel->EquipSkin(farmSkin);
  Set(farmSkin);
}
