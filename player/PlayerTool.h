/*
 * Holds the state for tool switching: handles to the tool objects, their HUD parts and animators,
 * the index in use, and the constants SelectTool compares against. SelectTool is the entry point;
 * the Activate methods it calls only change visibility and don't touch activeTool.
 */
#pragma once
// Switches between the player's five tools: 0 hands, 1 slingshot, 2 lasso,
// 3 knife, 4 shovel.
#include "engine/anim/Animator.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/runtime/Runtime.h"

class PlayerManager;
class InventoryManager;

class PlayerTool : public eng::Component {
 public:
  eng::Handle<PlayerManager> playerManager;
  eng::Handle<InventoryManager> inventoryManager;
  // Written at the end of SelectTool, and left unchanged when the index is out of range.
  int activeTool = 0;
  eng::Handle<eng::FirstPersonController> firstPersonController;
  eng::Handle<eng::GameObject> slingShotManager;
  eng::Handle<eng::GameObject> uiSlingShotPower;
  eng::Handle<eng::GameObject> lassoManager;
  eng::Handle<eng::GameObject> uiLassoCapture;
  eng::Handle<eng::GameObject> Knife;
  eng::Handle<eng::Animator> animKnife;
  eng::Handle<eng::GameObject> Shovel;
  eng::Handle<eng::Animator> animShovel;
  // Heard by the HUD's main button panel; nothing raises it.
  eng::Event<int> OnToolSelected;

  // SelectTool accepts kHands to kShovel inclusive, so a number added past 4 also needs that check
  // widened.
  static constexpr int kHands = 0;
  static constexpr int kSlingshot = 1;
  static constexpr int kLasso = 2;
  static constexpr int kKnife = 3;
  static constexpr int kShovel = 4;

  void SelectTool(int index);
  void ActivateSlingshot(bool isActive);
  void ActivateLasso(bool isActive);
  void ActivateKnife(bool isActive);
  void ActivateShovel(bool isActive);
  void AnimShovel();
  void AnimButchHand();

  void Awake() override;
  void Start() override;
  static void Reflect(eng::FieldList<PlayerTool>& f);

 private:
  void HandShotButtonTo(eng::GameObject* hudButton);
  void EmptyHand();
};
