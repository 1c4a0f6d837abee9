#pragma once
// The feed-a-dino panel: the chosen dino's card above the player's food,
// one slot per food stack; clicking a slot feeds that food to the dino.
// Shared by the companion's feed button and the pens' feed buttons, which
// open it through the panel hub with the dino to feed.
#include <vector>

#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"
#include "ui/PanelData.h"

class ExplorationManager;
class InventoryManager;
class ItemDataStatus;
class UIDinoCardStatus;
class UIItemSlot;

class UIFeedDinoStatus : public eng::Component, public PanelData<OwnedDinoPtr> {
 public:
  // Slots from this index on show only while there are more foods.
  static constexpr int kAlwaysShownSlots = 12;

  eng::Handle<ExplorationManager> explorationManager;
  eng::Handle<InventoryManager> inventoryManager;
  eng::Handle<UIDinoCardStatus> dinoCard;
  std::vector<eng::Handle<UIItemSlot>> slots;
  eng::AssetRef<QuestDataSO> misiFeedDinoFarm;
  OwnedDinoPtr dinoStatus;
  bool flagSubsButtonItem = false;

  // An empty dino means the exploration scene's companion.
  void Set(OwnedDinoPtr overrideDinoStatus) override;
  void InitializeBag();
  void FeedFromSlot(ItemDataStatus* stack);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<UIFeedDinoStatus>& f);
};
