#pragma once
// The HUD's main buttons: the context interact button (labelled with what
// the player looks at), drop and eat, the quest-gated openers of the tool
// wheel, bag, settings, quests and achievements, teleport home, redeem code
// and manual save. Hidden while a dialogue runs and while the HUD is off.
#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "ui/hud/HudGate.h"

class GeneralCanvasManager;
class InteractableObject;
class InventoryManager;
class ItemDataStatus;
class PlayerInteraction;
class PlayerManager;
class PlayerTool;

class UIMainButtonPanel : public eng::Component {
 public:
  // How long the relabel after a bag change keeps running (game seconds).
  static constexpr float kRelabelSeconds = 0.5f;

  eng::Handle<GeneralCanvasManager> canvasManager;
  eng::Handle<PlayerManager> playerManager;
  eng::Handle<InventoryManager> inventoryManager;  // taken on the first frame
  eng::Handle<eng::CanvasGroup> canvasGroup;       // own, taken when created
  eng::Handle<eng::Button> btnInteract;
  eng::Handle<eng::Label> textInteract;
  eng::Handle<eng::Button> btnDrop;
  bool flagChecking = false;
  eng::Handle<InteractableObject> currentInteractableCast;
  eng::AssetRef<QuestDataSO> questRequirementToAccessToolSelection;
  eng::AssetRef<QuestDataSO> questRequirementToAccessInventory;
  eng::AssetRef<QuestDataSO> questRequirementToAccessSettings;
  eng::AssetRef<QuestDataSO> questRequirementToAccessQuestTracker;
  eng::AssetRef<QuestDataSO> questRequirementToAccessAchievement;
  eng::AssetRef<QuestDataSO> questRequirementToAccessPlayerEat;

  void Interact();
  void DropItem();
  void EatItemFood();
  void OpenToolSelection();
  void OpenInventoryBag();
  void OpenSettingPanel();
  void OpenQuestTrackerUI();
  void OpenAchievementPanel();
  void TeleportToHome();
  void OpenCodeReedemPanel();
  void ManualSave();
  void UpdateInteractButtonName() { SetInteractButtonName(currentInteractableCast.get()); }
  void SetInteractButtonName(InteractableObject* target);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIMainButtonPanel>& f);

 private:
  void OnHoldChanged(const ItemDataStatus* held);
  void StartDelayedRelabel();
  eng::Routine DelayedRelabel();
  GeneralCanvasManager* Hub() const;
  void Unsubscribe();

  eng::Handle<PlayerInteraction> subInteraction_;
  eng::Handle<InventoryManager> subInventory_;
  eng::Handle<PlayerTool> subTool_;
  eng::Subscription foundSub_ = 0, holdSub_ = 0, anySub_ = 0, toolSub_ = 0;
  hud::HudFollower hudFollower_;
};
