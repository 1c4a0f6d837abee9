/*
 * Declares the unlock panel for a single shelter slot, which reaches the shared unlock base
 * through Entry.
 */
#pragma once
// Sells a pen or aquarium slot for the slot entry's own prices.
#include "core/data/ShopItemKinds.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "panels/UnlockPanelBase.h"
#include "ui/PanelData.h"

// A forward declaration is enough here, since the class only holds a handle to the manager.
class ShelterEntityManager;

class UIPanelUnlockShelterSlot : public UnlockPanelBase, public PanelData<const ShopItemDataSO_ShelterSlot*> {
 public:
  eng::Handle<ShelterEntityManager> shelterEntityManager;
  eng::LocalizedString nameUnlockShelter;
  eng::LocalizedString nameUnlockAquarium;
  eng::Handle<eng::Label> textUnlockShelter;
  eng::Handle<eng::Label> textShelterName;
  eng::Handle<eng::Image> imgShelterIcon;
  eng::AssetRef<ShopItemDataSO_ShelterSlot> currentShelterSlot;

  void Set(const ShopItemDataSO_ShelterSlot* shelterShopItem) override;
  static void Reflect(eng::FieldList<UIPanelUnlockShelterSlot>& f);

 protected:
  // Reads currentShelterSlot at each call, so the base sees the slot held at that moment, as a
  // plain shop entry.
  const ShopItemDataSO* Entry() const override { return currentShelterSlot.get(); }
};
