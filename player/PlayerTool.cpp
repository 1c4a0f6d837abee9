/*
 * Keeps one of the player's tools in use by switching tool objects and their HUD parts together.
 * Start finds the inventory and begins with empty hands; after that SelectTool runs the whole
 * change: let go of the held object, set the tools' visibility, pass on the fire button, clear the
 * held item, record the index. The two Anim methods stand apart and only set animator triggers.
 */
#include "player/PlayerTool.h"

#include "player/InventoryManager.h"
#include "player/ObjectTakerController.h"
#include "player/PlayerManager.h"
#include "player/ToolShotButton.h"

void PlayerTool::Reflect(eng::FieldList<PlayerTool>& f) {
  f.Field("playerManager", &PlayerTool::playerManager)
      .Field("firstPersonController", &PlayerTool::firstPersonController)
      .Field("slingShotManager", &PlayerTool::slingShotManager)
      .Field("uiSlingShotPower", &PlayerTool::uiSlingShotPower)
      .Field("lassoManager", &PlayerTool::lassoManager)
      .Field("uiLassoCapture", &PlayerTool::uiLassoCapture)
      .Field("Knife", &PlayerTool::Knife)
      .Field("animKnife", &PlayerTool::animKnife)
      .Field("Shovel", &PlayerTool::Shovel)
      .Field("animShovel", &PlayerTool::animShovel)
      .Callable("AnimShovel", &PlayerTool::AnimShovel)
      .Callable("AnimButchHand", &PlayerTool::AnimButchHand);
}

void PlayerTool::Awake() {
  if (!playerManager) playerManager = GetComponent<PlayerManager>();
  if (!firstPersonController) firstPersonController = GetComponent<eng::FirstPersonController>();
}

void PlayerTool::Start() {
  if (!playerManager) playerManager = GetComponent<PlayerManager>();
  if (!firstPersonController) firstPersonController = GetComponent<eng::FirstPersonController>();
  inventoryManager = InventoryManager::Instance.get();
  SelectTool(kHands);
}

namespace {
void SetActive(const eng::Handle<eng::GameObject>& go, bool active) {
  if (eng::GameObject* g = go.get()) g->SetActive(active);
}
}  // namespace

void PlayerTool::ActivateSlingshot(bool isActive) {
  SetActive(slingShotManager, isActive);
  SetActive(uiSlingShotPower, isActive);
}

void PlayerTool::ActivateLasso(bool isActive) {
  SetActive(lassoManager, isActive);
  SetActive(uiLassoCapture, isActive);
}

void PlayerTool::ActivateKnife(bool isActive) { SetActive(Knife, isActive); }
void PlayerTool::ActivateShovel(bool isActive) { SetActive(Shovel, isActive); }

void PlayerTool::AnimShovel() {
  if (eng::Animator* a = animShovel.get()) a->SetTrigger("shovel");
}

void PlayerTool::AnimButchHand() {
  if (eng::Animator* a = animKnife.get()) a->SetTrigger("butch");
}

void PlayerTool::HandShotButtonTo(eng::GameObject* hudButton) {
  eng::FirstPersonController* fpc = firstPersonController.get();
  if (!fpc || !hudButton) return;
  // A HUD without a ToolShotButton leaves the controller's present fire button in place, as does
  // choosing hands, knife or shovel, which never get here.
  if (auto* button = hudButton->GetComponentInChildren<ToolShotButton>(true))
    fpc->SetShotButton(button->GetShotButton());
}

void PlayerTool::EmptyHand() {
  if (InventoryManager* inv = inventoryManager.get())
    inv->SelectItemToHold(static_cast<const ItemDataStatus*>(nullptr));
}

void PlayerTool::SelectTool(int index) {
  // This runs before the range check, so even a rejected index such as 7 resets the held object,
  // while activeTool and the tools stay as they were.
  if (PlayerManager* pm = playerManager.get())
    if (ObjectTakerController* hand = pm->objectTaker.get()) hand->ResetHoldObject();
  if (index < kHands || index > kShovel) return;
  // Each call compares with the same index, so at most one tool is on: 3 gives off, off, on, off,
  // and 0 turns all four off.
  ActivateSlingshot(index == kSlingshot);
  ActivateLasso(index == kLasso);
  ActivateKnife(index == kKnife);
  ActivateShovel(index == kShovel);
  if (index == kSlingshot) HandShotButtonTo(uiSlingShotPower.get());
  if (index == kLasso) HandShotButtonTo(uiLassoCapture.get());
  // A tool replaces the item chosen from the inventory; hands leave that choice alone.
  if (index != kHands) EmptyHand();
  activeTool = index;
}
