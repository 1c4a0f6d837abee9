/*
 * Turns player, bag and tool events into the state of the interact and drop buttons, and button
 * presses into calls on the player, the hand, the panel hub and the save manager. Start
 * subscribes, and OnDestroy takes the subscriptions back from the same sources. The current target
 * is the shared state: a found event stores it, and hold, tool and bag events redraw the label
 * from it. A bag change also starts a coroutine that keeps redrawing for a short while, one run at
 * a time.
 */
#include "ui/hud/UIMainButtonPanel.h"

#include "core/data/FeedDataSO.h"
#include "core/save/SaveManager.h"
#include "core/settings/LoadLocalize.h"
#include "player/InteractableObject.h"
#include "player/InventoryManager.h"
#include "player/ObjectTakerController.h"
#include "player/PlayerInteraction.h"
#include "player/PlayerManager.h"
#include "player/PlayerTool.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/hud/HudGate.h"

void UIMainButtonPanel::Reflect(eng::FieldList<UIMainButtonPanel>& f) {
  // A value set for inventoryManager does not last, because Start overwrites it; playerManager and
  // canvasGroup are looked up only when left unset.
  f.Field("canvasManager", &UIMainButtonPanel::canvasManager)
      .Field("playerManager", &UIMainButtonPanel::playerManager)
      .Field("inventoryManager", &UIMainButtonPanel::inventoryManager)
      .Field("canvasGroup", &UIMainButtonPanel::canvasGroup)
      .Field("btnInteract", &UIMainButtonPanel::btnInteract)
      .Field("textInteract", &UIMainButtonPanel::textInteract)
      .Field("btnDrop", &UIMainButtonPanel::btnDrop)
      .Field("questRequirementToAccessToolSelection", &UIMainButtonPanel::questRequirementToAccessToolSelection)
      .Field("questRequirementToAccessInventory", &UIMainButtonPanel::questRequirementToAccessInventory)
      .Field("questRequirementToAccessSettings", &UIMainButtonPanel::questRequirementToAccessSettings)
      .Field("questRequirementToAccessQuestTracker", &UIMainButtonPanel::questRequirementToAccessQuestTracker)
      .Field("questRequirementToAccessAchievement", &UIMainButtonPanel::questRequirementToAccessAchievement)
      .Field("questRequirementToAccessPlayerEat", &UIMainButtonPanel::questRequirementToAccessPlayerEat)
      .Callable("Interact", &UIMainButtonPanel::Interact)
      .Callable("DropItem", &UIMainButtonPanel::DropItem)
      .Callable("EatItemFood", &UIMainButtonPanel::EatItemFood)
      .Callable("OpenToolSelection", &UIMainButtonPanel::OpenToolSelection)
      .Callable("OpenInventoryBag", &UIMainButtonPanel::OpenInventoryBag)
      .Callable("OpenSettingPanel", &UIMainButtonPanel::OpenSettingPanel)
      .Callable("OpenQuestTrackerUI", &UIMainButtonPanel::OpenQuestTrackerUI)
      .Callable("OpenAchievementPanel", &UIMainButtonPanel::OpenAchievementPanel)
      .Callable("TeleportToHome", &UIMainButtonPanel::TeleportToHome)
      .Callable("OpenCodeReedemPanel", &UIMainButtonPanel::OpenCodeReedemPanel)
      .Callable("ManualSave", &UIMainButtonPanel::ManualSave)
      .Callable("UpdateInteractButtonName", &UIMainButtonPanel::UpdateInteractButtonName);
}

void UIMainButtonPanel::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
  // Both buttons stay hidden until an event shows them: a found target for interact, held feed for
  // drop.
  if (eng::Button* b = btnInteract.get()) b->gameObject()->SetActive(false);
  if (eng::Button* b = btnDrop.get()) b->gameObject()->SetActive(false);
}

void UIMainButtonPanel::Start() {
  inventoryManager = InventoryManager::Instance;
  if (!playerManager) playerManager = PlayerManager::instance;
  if (PlayerManager* player = playerManager.get()) {
    if (PlayerInteraction* ray = player->interaction.get()) {
      foundSub_ = ray->OnInteractableFound.Subscribe([this](InteractableObject* t) { SetInteractButtonName(t); }, this);
      // Remembers the very object subscribed to, so the removal later does not depend on the
      // player still being there or still pointing at the same interaction.
      subInteraction_ = ray;
    }
    if (PlayerTool* tool = player->tool.get()) {
      toolSub_ = tool->OnToolSelected.Subscribe([this](int) { UpdateInteractButtonName(); }, this);
      subTool_ = tool;
    }
  }
  // Runs without a player too; the panel then follows dialogues alone.
  hudFollower_.Follow(this, &canvasGroup, playerManager.get());
  if (InventoryManager* bag = inventoryManager.get()) {
    holdSub_ = bag->OnCurrentHoldItemChanged.Subscribe([this](const ItemDataStatus* s) { OnHoldChanged(s); }, this);
    anySub_ = bag->OnAnyItemChanged.Subscribe([this] { StartDelayedRelabel(); }, this);
    subInventory_ = bag;
  }
}

void UIMainButtonPanel::OnDestroy() { Unsubscribe(); }

void UIMainButtonPanel::Unsubscribe() {
  // Each source stands alone: one already gone skips only its own removals.
  hudFollower_.Stop();
  if (PlayerInteraction* ray = subInteraction_.get()) ray->OnInteractableFound.Unsubscribe(foundSub_);
  if (PlayerTool* tool = subTool_.get()) tool->OnToolSelected.Unsubscribe(toolSub_);
  if (InventoryManager* bag = subInventory_.get()) {
    bag->OnCurrentHoldItemChanged.Unsubscribe(holdSub_);
    bag->OnAnyItemChanged.Unsubscribe(anySub_);
  }
  // With the handles cleared, a second call skips these removals instead of passing used
  // subscription ids again.
  subInteraction_ = nullptr;
  subTool_ = nullptr;
  subInventory_ = nullptr;
}

// The target is stored before any widget is checked, so later relabels work from it even if the
// button is missing. A null target hides the button and leaves the old text in the label. The name
// is asked of the target on every call, which is how a changed name reaches the label.
void UIMainButtonPanel::SetInteractButtonName(InteractableObject* target) {
  currentInteractableCast = target;
  eng::Button* button = btnInteract.get();
  if (!target) {
    if (button) button->gameObject()->SetActive(false);
    return;
  }
  if (button) button->gameObject()->SetActive(true);
  if (eng::Label* label = textInteract.get()) label->SetText(LoadLocalize::Authored(target->GetInteractName()));
}

void UIMainButtonPanel::OnHoldChanged(const ItemDataStatus* held) {
  // No stack, or a stack without an item, is an empty hand.
  bool feed = held && dynamic_cast<const FeedDataSO*>(held->itemData.get()) != nullptr;
  // Only feed shows the drop button: for any other item the cast gives null, feed is false and the
  // button is hidden.
  if (eng::Button* drop = btnDrop.get()) drop->gameObject()->SetActive(feed);
  UpdateInteractButtonName();
}

void UIMainButtonPanel::StartDelayedRelabel() {
  // A bag change during a run neither starts a second one nor extends the first: a change 0.4 s
  // into the 0.5 s window gets about 0.1 s more of relabelling.
  if (flagChecking) return;
  flagChecking = true;
  StartCoroutine(DelayedRelabel());
}

eng::Routine UIMainButtonPanel::DelayedRelabel() {
  // Targets may change their name a frame or two after the bag changed
  // (a pen that now takes the held food), so keep relabelling for a while.
  float started = eng::Time::time();
  UpdateInteractButtonName();
  // The time is checked before the wait, so the last relabel can fall just past the window: a
  // check at 0.49 s passes, the frame ends, and the label is redrawn once more.
  while (eng::Time::time() - started < kRelabelSeconds) {
    co_await eng::WaitForEndOfFrame{};
    UpdateInteractButtonName();
  }
  InteractableObject* target = currentInteractableCast.get();
  eng::Log::Debug("UPDATE: " + (target ? target->gameObject()->name() : std::string("null")));
  flagChecking = false;
}

// Looked up on each press, so a hub that appears after Start is still found; one set on the panel
// wins over the shared instance.
GeneralCanvasManager* UIMainButtonPanel::Hub() const {
  if (GeneralCanvasManager* hub = canvasManager.get()) return hub;
  return GeneralCanvasManager::instance.get();
}

// The press goes to the player's interaction, not to currentInteractableCast, which here serves
// the label alone.
void UIMainButtonPanel::Interact() {
  if (PlayerManager* player = playerManager.get())
    if (PlayerInteraction* ray = player->interaction.get()) ray->Interact();
}

void UIMainButtonPanel::DropItem() {
  if (ObjectTakerController* hand = ObjectTakerController::Instance.get()) hand->DropItem();
}

void UIMainButtonPanel::EatItemFood() {
  // The gate is asked before the player is looked up, so a refused press queues its warning even
  // with no player present.
  if (!hud::PassGate(questRequirementToAccessPlayerEat.get())) return;
  if (PlayerManager* player = playerManager.get()) player->PlayerEatFood();
}

void UIMainButtonPanel::OpenToolSelection() {
  // A refusal ends the press before the hub is touched, and an unset gate lets it through. The
  // other gated openers below keep this order, each with its own quest.
  if (!hud::PassGate(questRequirementToAccessToolSelection.get())) return;
  if (GeneralCanvasManager* hub = Hub()) hub->OpenToolSelection();
}

void UIMainButtonPanel::OpenInventoryBag() {
  if (!hud::PassGate(questRequirementToAccessInventory.get())) return;
  if (GeneralCanvasManager* hub = Hub()) hub->OpenInventoryBag();
}

void UIMainButtonPanel::OpenSettingPanel() {
  if (!hud::PassGate(questRequirementToAccessSettings.get())) return;
  if (GeneralCanvasManager* hub = Hub()) hub->OpenPanelSetting();
}

void UIMainButtonPanel::OpenQuestTrackerUI() {
  if (!hud::PassGate(questRequirementToAccessQuestTracker.get())) return;
  if (GeneralCanvasManager* hub = Hub()) hub->OpenPanelQuestTracker();
}

void UIMainButtonPanel::OpenAchievementPanel() {
  if (!hud::PassGate(questRequirementToAccessAchievement.get())) return;
  if (GeneralCanvasManager* hub = Hub()) hub->OpenAchievementPanel();
}

// Asks no quest gate, and neither do the two methods below.
void UIMainButtonPanel::TeleportToHome() {
  if (PlayerManager* player = playerManager.get()) player->TeleportToInitialPosition();
}

void UIMainButtonPanel::OpenCodeReedemPanel() {
  // Goes straight to the shared instance, so a hub set in canvasManager has no effect on this
  // button.
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get()) hub->OpenPanelRedeemCode();
}

void UIMainButtonPanel::ManualSave() {
  if (SaveManager* save = SaveManager::Instance.get()) save->Save(false);
}
