#pragma once
// The lasso's HUD: the capture button (press to aim, release to throw), the
// cooldown text, the durability bar, and the chance panel.
#include "engine/fpc/FirstPersonController.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "player/ToolShotButton.h"

class DinoDataSO;
class LassoManager;
class PlayerDataManager;
class UICapturingChance;

class UICaptureDino : public eng::Component,
                      public ToolShotButton,
                      public eng::PointerDownHandler,
                      public eng::PointerUpHandler {
 public:
  eng::Handle<LassoManager> lassoManager;
  eng::Handle<UICapturingChance> uICapturingChance;
  eng::Handle<eng::Button> btnCapture;
  eng::Handle<eng::CanvasGroup> canvasGroupBtnCapture;
  eng::Handle<eng::Label> textCooldownDuration;
  // The durability bar: a filled image and its "current/max" label.
  eng::Handle<eng::Image> uiLassoHealth;
  eng::Handle<eng::Label> textLassoHealth;
  eng::SceneEvent OnStartHovering;
  eng::SceneEvent OnReleaseHovering;
  eng::SceneEvent OnStartCapturing;
  eng::SceneEvent OnDoneCapturing;

  // Bound to the capture button's press and release (and to the
  // first-person shot button while the lasso is the tool).
  void OnHoldHover();
  void OnReleaseHover();
  // The press and release as the first-person controller's shot button.
  eng::ShotButton GetShotButton() override;

  void SetLassoHealth();
  void LassoReadyToUse();
  void LassoOnCoolingdown(float secondsLeft);
  void ShowCaptureChance(const DinoDataSO* data, float chance, const eng::Object* target = nullptr);
  void HideCaptureChance();
  void StartCapturing() { OnStartCapturing.Invoke(); }
  void DoneCapturing() { OnDoneCapturing.Invoke(); }

  // Subscribes to a lasso's cooldown events (once per lasso).
  void SetLassoManager(LassoManager* lasso);

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UICaptureDino>& f);

 private:
  void Unsubscribe();
  bool PressIsOnButton(const eng::PointerEventData& e) const;

  eng::Handle<LassoManager> subscribedLasso_;
  eng::Subscription readySub_ = 0;
  eng::Subscription coolingSub_ = 0;
  eng::Subscription repairSub_ = 0;
  eng::Handle<PlayerDataManager> subscribedData_;
  bool pointerHolding_ = false;
  eng::UiPointerId holdingPointer_ = 0;
};
