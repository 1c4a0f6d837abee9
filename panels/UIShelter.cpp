/*
 * Holds one pen slot as the state shared by four tabs and shows one of them at a time. Set stores
 * the slot and its skin, brings up production and decides on the active-dino button. The other
 * Open methods activate their tab and then hand it the stored slot, so Set has to come first.
 * Going back to production runs Set again with the same slot, which also refreshes the skin and
 * the button.
 */
#include "panels/UIShelter.h"

#include "panels/UIShelter_ActiveDinoInteract.h"
#include "panels/UIShelter_ProductionTab.h"
#include "panels/UIShelter_SelectDino.h"
#include "panels/UIShelter_SkinTab.h"
#include "ranch/ShelterEntityManager.h"

void UIShelter::Reflect(eng::FieldList<UIShelter>& f) {
  using C = UIShelter;
  f.Field("productionTab", &C::productionTab)
      .Field("selectDinoTab", &C::selectDinoTab)
      .Field("skinTab", &C::skinTab)
      .Field("activeDinoInteractTab", &C::activeDinoInteractTab)
      .Field("btnAquaActiveDino", &C::btnAquaActiveDino)
      .Callable("OpenProductionTab", &C::OpenProductionTab)
      .Callable("OpenSelectDinoTab", &C::OpenSelectDinoTab)
      .Callable("OpenSkinTab", &C::OpenSkinTab)
      .Callable("OpenActiveDinoInteractiveTab", &C::OpenActiveDinoInteractiveTab)
      .Callable("ClosePanel", &C::ClosePanel);
}

void UIShelter::ShowOnly(eng::Component* shown) {
  // The tabs are of different types; as base pointers they can be compared with the shown one in a
  // single loop. A tab that is not assigned is null and skipped.
  eng::Component* tabs[] = {productionTab.get(), selectDinoTab.get(), skinTab.get(), activeDinoInteractTab.get()};
  for (eng::Component* tab : tabs)
    if (tab && tab != shown) tab->gameObject()->SetActive(false);
  // Activated last, so the previous tab is already hidden when the new one comes up.
  if (shown) shown->gameObject()->SetActive(true);
}

void UIShelter::Set(const ShopItemDataSO_ShelterSlot* slot) {
  currentShelter = eng::AssetRef<ShopItemDataSO_ShelterSlot>(slot);
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  currentShelterSkin = eng::AssetRef<SkinDataSO_Shelter>(pens ? pens->GetCurrentSkin(slot) : nullptr);
  ShowOnly(productionTab.get());
  if (UIShelter_ProductionTab* tab = productionTab.get()) tab->Set(slot);
  // A null slot hides the button too.
  if (eng::GameObject* b = btnAquaActiveDino.get()) b->SetActive(slot && slot->habitat == DINO_HABITAT::AQUARIUM);
}

void UIShelter::SwitchTab(int index) {
  switch (index) {
    case 0:
      OpenProductionTab();
      break;
    case 1:
      OpenSelectDinoTab();
      break;
    case 2:
      OpenSkinTab();
      break;
    case 3:
      OpenActiveDinoInteractiveTab();
      break;
    // An unknown index leaves the present tab open.
    default:
      break;
  }
}

void UIShelter::OpenSelectDinoTab() {
  ShowOnly(selectDinoTab.get());
  if (UIShelter_SelectDino* tab = selectDinoTab.get()) tab->Set(currentShelter.get());
}

void UIShelter::OpenSkinTab() {
  ShowOnly(skinTab.get());
  if (UIShelter_SkinTab* tab = skinTab.get()) tab->Set(currentShelter.get());
}

void UIShelter::OpenActiveDinoInteractiveTab() {
  ShowOnly(activeDinoInteractTab.get());
  if (UIShelter_ActiveDinoInteract* tab = activeDinoInteractTab.get()) tab->Set(currentShelter.get());
}

// Applies to the pen from the last Set, so a caller passes only the skin.
void UIShelter::EquipSkin(const SkinDataSO_Shelter* skin) {
  if (ShelterEntityManager* pens = ShelterEntityManager::instance.get())
    pens->SetSkinShelter(currentShelter.get(), skin);
}
