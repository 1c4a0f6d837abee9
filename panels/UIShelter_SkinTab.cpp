/*
 * Shows the skin a pen wears and lets the player change it. Set reads the current skin, fills the
 * labels and has GenerateButtonOwnedSkin build the buttons. A press raises the button's event,
 * OnSkinEquipped passes the skin to the parent panel, and Set then runs again for the same pen so
 * that the labels and the list follow the change.
 */
#include "panels/UIShelter_SkinTab.h"

#include "panels/PanelText.h"
#include "panels/UIButtonItemSkin.h"
#include "panels/UIShelter.h"
#include "player/PlayerDataManager.h"
#include "ranch/ShelterEntityManager.h"

void UIShelter_SkinTab::Reflect(eng::FieldList<UIShelter_SkinTab>& f) {
  using C = UIShelter_SkinTab;
  f.Field("uiShelter", &C::uiShelter)
      .Field("parentContentBtnSkins", &C::parentContentBtnSkins)
      .Field("prefabButtonSkin", &C::prefabButtonSkin)
      .Field("btnCurrentSkin", &C::btnCurrentSkin)
      .Field("imgSkinIcon", &C::imgSkinIcon)
      .Field("textSkinName", &C::textSkinName)
      .Field("textProductionMaxEarning", &C::textProductionMaxEarning)
      .Field("textProductionRate", &C::textProductionRate);
}

void UIShelter_SkinTab::Set(const ShopItemDataSO_ShelterSlot* slot) {
  currentShelter = eng::AssetRef<ShopItemDataSO_ShelterSlot>(slot);
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  const SkinDataSO_Shelter* skin = pens ? pens->GetCurrentSkin(slot) : nullptr;
  currentSkin = eng::AssetRef<SkinDataSO_Shelter>(skin);
  // The button is told about a null skin too, while the icon and labels below are written only
  // when there is a skin.
  if (UIButtonItemSkin* b = btnCurrentSkin.get()) b->Set(skin);
  if (skin) {
    if (eng::Image* i = imgSkinIcon.get()) i->sprite = skin->skinIcon;
    if (eng::Label* l = textSkinName.get()) l->SetText(skin->GetSkinName());
    if (eng::Label* l = textProductionMaxEarning.get()) l->SetText("Max Earning: " + std::to_string(skin->maxCapGold));
    if (eng::Label* l = textProductionRate.get()) l->SetText(panel_text::Shortest(skin->baseGoldPerSecond) + " / sec");
  }
  GenerateButtonOwnedSkin();
}

void UIShelter_SkinTab::GenerateButtonOwnedSkin() {
  // Runs before the early return, so a missing manager, pen or template gives an empty list rather
  // than the buttons of the last pen.
  DeleteTemp();
  PlayerDataManager* data = PlayerDataManager::instance.get();
  const ShopItemDataSO_ShelterSlot* slot = currentShelter.get();
  if (!data || !slot || prefabButtonSkin.empty()) return;
  eng::Transform* parent = parentContentBtnSkins ? &parentContentBtnSkins->transform() : &transform();
  // Entries are not merged: a skin that comes up twice in the list gets two buttons.
  for (SkinOwned* owned : data->GetAllUseableSkinShelter()) {
    // The cast gives null for an entry without a skin and for a skin that isn't a pen skin; the
    // next line drops both.
    auto* skin = owned ? dynamic_cast<const SkinDataSO_Shelter*>(owned->skinData.get()) : nullptr;
    if (!skin || skin->skinHabitat != slot->habitat) continue;
    eng::GameObject* go = eng::Instantiate(prefabButtonSkin, parent);
    UIButtonItemSkin* button = go ? go->GetComponentInChildren<UIButtonItemSkin>(true) : nullptr;
    if (!button) continue;
    button->Set(skin);
    button->OnSkinEquipped.Subscribe([this](const SkinDataSO* s) { OnSkinEquipped(s); }, this);
    btns.push_back(button);
  }
}

// Each button is unsubscribed before it is destroyed. Clearing btns afterwards keeps the next
// rebuild from meeting old handles.
void UIShelter_SkinTab::DeleteTemp() {
  for (auto& b : btns)
    if (UIButtonItemSkin* button = b.get()) {
      button->OnSkinEquipped.UnsubscribeOwner(this);
      world().Destroy(button->gameObject());
    }
  btns.clear();
}

void UIShelter_SkinTab::OnSkinEquipped(const SkinDataSO* skin) {
  if (UIShelter* panel = uiShelter.get()) panel->EquipSkin(dynamic_cast<const SkinDataSO_Shelter*>(skin));
  // The list now shows the copies used and released by the change.
  Set(currentShelter.get());
}
