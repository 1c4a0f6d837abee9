#pragma once
// The ride, on the player: swaps the walking companion for a ride model
// under the player, moves the player's view to its mount point, multiplies
// the walking speed and carries the companion's health to the ride and back.
#include "creatures/DinoBase.h"
#include "creatures/DinoSpeciesData.h"
#include "creatures/HealthClass.h"
#include "engine/runtime/Runtime.h"
#include "player/DinoRideLink.h"

class DinoAssistManager;
class PlayerManager;

class DinoRideManager : public eng::Component, public DinoRideLink {
 public:
  eng::Handle<PlayerManager> playerManager;
  eng::Handle<DinoAssistManager> dinoAssistManager;
  bool isRiding = false;
  float playerDefaultSpeed = 0;
  eng::Handle<DinoBase> currentDinoAssist;
  eng::Handle<DinoSpeciesData> currentDinoDummyModelToRide;
  eng::Handle<HealthClass> dinoRideHealth;
  eng::SceneEvent OnRiding;
  eng::SceneEvent OnDetachRide;

  HealthClass* GetDinoRideHealthClass() const { return dinoRideHealth.get(); }

  void Awake() override;
  void Start() override;

  // Mounts the companion of the companion manager; false when nothing was
  // mounted (no companion, or one that can't be ridden).
  bool RideDinoAssist();
  void DetachDinoRide();
  void SetPlayerDefaultMoveSpeed();
  bool SpawnDinoRide();
  void DisableAndAttachRealDinoAssist();
  void SetPlayerRidingCamera();
  void SetPlayerRidingMoveSpeed();
  void DisableDinoRide();
  void EnableRealDinoAssist();
  void SetPlayerCameraDefault();
  void DinoDieWhileRiding() { DetachDinoRide(); }

  // DinoRideLink
  bool IsRiding() const override { return isRiding; }
  HealthClass* GetRideHealth() override { return dinoRideHealth.get(); }
  void OnRideHealthChanged() override {}

  static void Reflect(eng::FieldList<DinoRideManager>& f);

 private:
  eng::Subscription dieSub_ = 0;
};
