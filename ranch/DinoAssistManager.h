#pragma once
// The companion: the owned dino the player chose, put into the current scene
// beside the player as a player-team dino, and the mount and dismount
// requests, each run once the screen is black.
#include "creatures/DinoBase.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class DinoRideManager;
class PlayerDinoManager;
class PlayerManager;

class DinoAssistManager : public eng::Component {
 public:
  static inline eng::Handle<DinoAssistManager> instance;
  static constexpr float kSpawnRadius = 1.0f;
  static constexpr float kSpawnMinDistance = 0.3f;

  eng::Handle<PlayerDinoManager> playerDinoManager;
  eng::TemplateRef prefabIndicatorMyDino;
  float dinoHungerDecreasePerSeconds = 0;
  float dinoDPSWhileHungerEmpty = 0;
  OwnedDinoPtr playersDinoAssistStatus;
  eng::Handle<DinoBase> dinoAssist;
  eng::Event<> OnHungerRecoverNotEmpty;
  eng::Event<> OnHungerDinoEmpty;
  eng::Event<> UpdateDinoAfterDelay;
  bool flagIsGoingToRide = false;
  bool flagIsGoingToUnRide = false;
  bool flagHungerEmpty = false;
  float dpsRound = 0;

  DinoBase* GetDinoAssistBase() const { return dinoAssist.get(); }
  bool IsRiding() const;

  void Awake() override;
  void Start() override;

  void SpawnDinoAssistToWorld();
  void RemoveDinoAssistFromWorld();
  void RideDinoAssist();
  void UnRideDinoAssist();
  void DinoUseContinuslyCost();

  static void Reflect(eng::FieldList<DinoAssistManager>& f);

 private:
  static PlayerManager* Player();
  static DinoRideManager* Ride();
  // Waits for the screen to go black (a frame when there is no fade), then
  // runs the step.
  eng::Routine Behind(bool mount);
};
