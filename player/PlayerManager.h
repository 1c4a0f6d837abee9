#pragma once
// The hub of the player character in every playable scene: its parts
// (movement and look, health, attack status, interaction ray, hand, tools,
// ride), the HUD on and off, ads and dialogues, healing and feeding, the
// shovel action, and death and respawn.
#include "core/data/RewardData.h"
#include "core/settings/CameraLookTarget.h"
#include "creatures/DamageBodies.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"

class HealthClass;
class PlayerAttackStatus;
class PlayerInteraction;
class ObjectTakerController;
class PlayerTool;
class DinoRideLink;

class PlayerManager : public eng::Component, public PlayerBody, public CameraLookTarget {
 public:
  static inline eng::Handle<PlayerManager> instance;

  eng::Handle<eng::CharacterController> controller;
  // The first-person pack's look and movement live on one controller.
  eng::Handle<eng::FirstPersonController> cameraLook;
  eng::Handle<eng::FirstPersonController> movement;
  eng::Handle<HealthClass> health;
  eng::Handle<PlayerAttackStatus> attackStatus;
  eng::Handle<PlayerInteraction> interaction;
  eng::Handle<ObjectTakerController> objectTaker;
  eng::Handle<PlayerTool> tool;
  eng::Handle<eng::GameObject> playerHeadParent;
  eng::Handle<eng::CanvasGroup> playerCanvas;
  // The ride (a component implementing DinoRideLink), when the scene has one.
  eng::Handle<eng::Component> dinoRide;

  eng::Event<bool> OnDinoAggressiveChanged;
  eng::Event<HealthClass*> OnTargetChanged;
  eng::Event<bool> OnActivatePlayerHUD;

  eng::Vec3 defaultPosition{0, 0, 0};
  bool flagShovelling = false;
  eng::Handle<eng::GameObject> objToShovel;
  RewardData shovelReward;
  float baseCameraSensitifity = 0;
  bool isRespawning = false;

  // Shovel timings: the reward comes and the HUD returns after the first,
  // a new action is accepted after both.
  static constexpr float kShovelWork = 1.2f;
  static constexpr float kShovelRest = 1.0f;
  // Frames the respawn holds the player on the home point.
  static constexpr int kRespawnFrames = 9;
  // Look comes back this long after the end of the frame an ad closed in.
  static constexpr float kLookBackAfterAd = 0.5f;

  void SelectTool(int toolIndex);
  void ActivatePlayerHUD(bool isActive);
  void EnableMoveLook();
  void DisableMoveLook();
  void TeleportToInitialPosition();
  void SetCameraLook(float percentSensitifity) override;
  void HitTarget(HealthClass* target);
  void ChangeTarget(HealthClass* target) { OnTargetChanged.Invoke(target); }
  void ToggleDinoAggressive();
  void SetDinoAggresive(bool isAggressive) { OnDinoAggressiveChanged.Invoke(isAggressive); }
  bool CastRay(eng::RaycastHit& hit) const;
  void PlayerEatFood();
  void PlayAnimThrowPickedObjectInHand();
  void PlayerGetHeal(int healAmount);
  void PlayerGetHungerAdd(int hungerAmount);
  void PlayerShoverlDinoPoop(eng::GameObject* heap, RewardData reward);
  // Bound to the player's health death. Deaths while the respawn runs are
  // the same death and cost nothing more.
  void PlayerDie();

  // Handlers of the ad front's start and close events and of the dialogue
  // facility's started and finished events.
  void AdsLauncher_OnAdmobStart();
  void AdsLauncher_OnAdmobClosed();
  void OnDialogueStarted();
  void OnDialogueFinished();

  float GetPlayerHeight() const;
  bool IsRiding() const;

  // PlayerBody: while riding, hits go to the ridden dino.
  HealthClass* DamageRedirectTarget() override;
  void OnRedirectedDamage() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<PlayerManager>& f);

 private:
  DinoRideLink* Ride() const;
  void SetHud(bool visible);
  eng::Routine Shovelling(RewardData reward);
  eng::Routine Respawn();
  eng::Routine LookBackAfterAd();

  eng::Handle<eng::Component> adsLauncher_;  // the AdsLauncher subscribed to
  eng::RoutineHandle lookBack_{};
};
