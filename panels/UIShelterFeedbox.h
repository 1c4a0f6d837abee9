#pragma once
// The pen's feeding panel: the player's food in at least twelve slots, the
// pen's dinos to choose from and a card of the chosen one; tapping a food
// feeds it to that dino.
#include <vector>

#include "core/data/QuestDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"
#include "ui/PanelData.h"
#include "ui/UIItemSlot.h"

class InventoryManager;
class ShelterRecord;
class UIDinoCardStatus;
class UIShelterFeedbox;

// The feeding panel's list of the pen's dinos.
class UIShelterFeedbox_SelectDino : public eng::Component {
 public:
  eng::Handle<UIShelterFeedbox> shelterFeedbox;
  eng::TemplateRef prefabUIDinoCard;
  eng::Handle<eng::GameObject> parentListActiveDinos;
  eng::AssetRef<ShopItemDataSO_ShelterSlot> shelterIndex;
  ShelterRecord* shelterStatus = nullptr;
  std::vector<eng::Handle<UIDinoCardStatus>> uiDinoToAddCard;

  void Set(const ShopItemDataSO_ShelterSlot* slot);
  void UnSubCards();
  void ActiveDinos();

  void OnDisable() override { UnSubCards(); }
  static void Reflect(eng::FieldList<UIShelterFeedbox_SelectDino>& f);
};

class UIShelterFeedbox : public eng::Component, public PanelData<const ShopItemDataSO_ShelterSlot*> {
 public:
  static constexpr int kLeastFoodSlots = 12;

  eng::Handle<InventoryManager> inventoryManager;
  eng::Handle<UIShelterFeedbox_SelectDino> dinoSelector;
  eng::TemplateRef prefabDinoCard;  // not used
  eng::Handle<UIDinoCardStatus> currentDinoCard;
  eng::Handle<eng::GameObject> parentListActiveDinos;  // not used
  std::vector<eng::Handle<UIItemSlot>> slots;
  ShelterRecord* shelterStatus = nullptr;
  bool isHasInitialSet = false;
  eng::AssetRef<QuestDataSO> misi6KasihMakanDino;

  void Set(const ShopItemDataSO_ShelterSlot* slot) override;
  void GenerateInventoryFood();
  void SelectDinoToFeed(OwnedDinoPtr dino);
  void ClosePanel() { gameObject()->SetActive(false); }

  void OnDisable() override;
  static void Reflect(eng::FieldList<UIShelterFeedbox>& f);

 private:
  void OnFoodClicked(ItemDataStatus* stack);
};
