#pragma once
// The slingshot's HUD: the shot button (hold to charge, release to shoot),
// the power bar and the durability bar.
#include "engine/fpc/FirstPersonController.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "player/ToolShotButton.h"

class SlingshotManager;

class UISlingshotPower : public eng::Component,
                         public ToolShotButton,
                         public eng::PointerDownHandler,
                         public eng::PointerUpHandler {
 public:
  eng::Handle<SlingshotManager> slingshotManager;
  eng::Handle<eng::Button> btnSlingshot;
  // Filled images; the durability bar has its "current/max" label.
  eng::Handle<eng::Image> uiPowerBar;
  eng::Handle<eng::Image> uiSlingshotHealth;
  eng::Handle<eng::Label> textSlingshotHealth;

  void OnHoldPower();
  void OnReleasePower();
  void SetPowerBar(float power);
  void SetSlingshotHealth(int current, int max);
  eng::ShotButton GetShotButton() override;

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  static void Reflect(eng::FieldList<UISlingshotPower>& f);

 private:
  bool pointerHolding_ = false;
  eng::UiPointerId holdingPointer_ = 0;
};
