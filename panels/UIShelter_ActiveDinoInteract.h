/*
 * Declares a tab whose state belongs to one pen at a time: the skin, the record, the cards and the
 * chosen dino are replaced together by Set. Disabling the tab destroys its cards, so it needs
 * another Set before it can show dinos again.
 */
#pragma once
// The aquarium pen's active-dino tab: the kept dinos as cards; the chosen
// one can be evolved (when ready) or fed.
#include <vector>

#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "ranch/OwnedDino.h"

class ShelterRecord;
class UIShelter;
class UIDinoCardStatus;

class UIShelter_ActiveDinoInteract : public eng::Component {
 public:
  eng::AssetRef<ShopItemDataSO_ShelterSlot> shelterIndex;
  eng::AssetRef<SkinDataSO_Shelter> shelterSkin;
  // Borrowed from the pen manager by Set; null if there is no manager.
  ShelterRecord* shelterStatus = nullptr;
  eng::Handle<UIShelter> uiShelterParent;
  eng::Handle<UIDinoCardStatus> statusSelectedDino;
  eng::TemplateRef prefabActiveDinoItem;
  eng::Handle<eng::GameObject> parentActiveDinoUI;
  eng::Handle<eng::Button> btnEvo, btnFeed;
  // Null until a card is chosen, which keeps both buttons off.
  OwnedDinoPtr selectedDinoStatus;
  std::vector<eng::Handle<UIDinoCardStatus>> uiActiveDinos;

  void Set(const ShopItemDataSO_ShelterSlot* slot);
  void ActiveDinos();
  void CheckButtons();
  void Evo();
  void Feed();

  void OnDisable() override { DropCards(); }
  static void Reflect(eng::FieldList<UIShelter_ActiveDinoInteract>& f);

 private:
  void OnCardClicked(UIDinoCardStatus* card);
  void DropCards();
};
