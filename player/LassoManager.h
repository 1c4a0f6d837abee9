#pragma once
// The lasso: aiming a ray from the camera at wild dinos while the capture
// button is held, the capture chance, the cooldown, and the throw on
// release. The timed capture itself is PlayerCaptureDino's.
#include "engine/runtime/Runtime.h"

class DinoBase;
class PlayerCaptureDino;
class PlayerDataManager;
class PlayerManager;
class SkinDataSO_Lasso;
class UICaptureDino;
class UICapturingChance;
struct SkinOwned;

class LassoManager : public eng::Component {
 public:
  eng::Handle<PlayerDataManager> playerDataManager;
  eng::Handle<PlayerManager> playerExplorationManager;
  eng::Handle<UICaptureDino> uICaptureDino;
  eng::Handle<UICapturingChance> uICapturingChance;
  eng::Handle<PlayerCaptureDino> playerCaptureDino;
  eng::Handle<eng::GameObject> playerCamera;
  float lassoCooldown = 5;
  float raycastDistance = 15;
  int layerMask = -1;
  eng::Handle<eng::GameObject> skinModelParent;
  float lassoPercentage = 0.5f;
  const SkinDataSO_Lasso* skinEquiped = nullptr;
  float currentCooldown = 0;
  bool isHoveringLasso = false;
  bool isCapturing = false;
  eng::Handle<DinoBase> targetToCapture;
  float captureChanceRate = 0;
  bool willGetCapturedTarget = false;
  eng::Event<> OnReadyToUse;
  eng::Event<float> OnCoolingDown;

  void OnHoldLasso();
  void OnReleaseLasso();

  bool IsLassoReadyToUse() const;
  // The enemy dino under the camera's ray, or null.
  DinoBase* CheckRay() const;
  float CaptureChanceRate() const;
  float BaseCaptureByLevel() const;

  void HoveringLasso();
  void LassoCoolingdown();

  void OnStartCapturing();
  void OnDoneCapturing(bool isCapturedSuccess);
  void CapturingDone();

  void SetSkinModel(const SkinOwned* record);
  void UpdateBonusLassoCapturePercentage();
  void SetHealth();
  void LassoSetCooldown() { currentCooldown = lassoCooldown; }
  void CalculateChance();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<LassoManager>& f);

 private:
  eng::Subscription skinSub_ = 0;
  eng::Handle<PlayerDataManager> subscribedData_;
};

// lassoPercentage x (3 maxHP - 2 currentHP) / (3 maxHP), in single
// precision and not clamped (a strength above 1 can make a sure capture).
// A body without maximum health gives 0.
float LassoCaptureChance(float lassoPercentage, int currentHealth, int maxHealth);
