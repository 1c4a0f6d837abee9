#pragma once
// The worker picker of a farm: a card per dino free to work (not in a pen,
// not working, not the companion, no aquarium species) and the current
// worker's card. Choosing a card sets the worker, the worker's card takes
// it off; either closes the picker.
#include <vector>

#include "engine/runtime/Runtime.h"
#include "ui/PanelData.h"
#include "ui/cards/UIDinoCardStatus.h"

class FarmRecord;
class ShopItemDataSO_FarmSlot;

class UISelectDinoToWorkOnFarm : public eng::Component, public PanelData<const ShopItemDataSO_FarmSlot*> {
 public:
  eng::Handle<eng::GameObject> parentDinoCard;
  eng::TemplateRef prefabDinoCard;
  eng::Handle<UIDinoCardStatus> removeDinocards;
  eng::AssetRef<ShopItemDataSO_FarmSlot> currentFarmIndex;
  FarmRecord* currentFarmStatus = nullptr;
  std::vector<eng::Handle<UIDinoCardStatus>> dinocards;

  void Set(const ShopItemDataSO_FarmSlot* farmIndex) override;

  void OnDisable() override;
  static void Reflect(eng::FieldList<UISelectDinoToWorkOnFarm>& f);

 private:
  void ClearCards();
  void OnCandidate(UIDinoCardStatus* card);
  void OnRemove();
};
