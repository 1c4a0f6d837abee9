#pragma once
// The exploration scene's manager: places the player at the scene's start,
// brings the selected companion dino along, gives it experience for every
// kill and capture, and once a second drains its hunger, hurting it while
// its hunger is empty.
#include "core/data/DinoDataSO.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class PlayerManager;
class DinoBase;

class ExplorationManager : public eng::Component {
 public:
  static inline eng::Handle<ExplorationManager> instance;
  static constexpr int kKillExp = 100;
  static constexpr int kCaptureExp = 150;
  // The companion appears this far from the player (minimum, radius).
  static constexpr float kAssistMinDistance = 0.3f;
  static constexpr float kAssistRadius = 1.0f;

  eng::Handle<PlayerManager> player;
  eng::Handle<eng::GameObject> playerSpawnPosition;
  float dinoHungerDecreasePerSeconds = 1;
  float dinoDPSWhileHungerEmpty = 1;
  eng::TemplateRef prefabIndicatorMyDino;
  OwnedDinoPtr playersDinoAssist;
  eng::Handle<DinoBase> dinoAssist;
  eng::Event<int> OnDinoAssistGainEXP;
  eng::Event<> OnHungerDinoEmpty;
  eng::Event<> OnHungerRecoverNotEmpty;
  float currentTime = 0;
  bool flagHungerEmpty = false;
  float dpsRound = 0;

  OwnedDino* GetDinoAssistStatus() const { return playersDinoAssist.get(); }
  DinoBase* GetDinoAssistBase() const { return dinoAssist.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetPlayer();
  void SpawnDinoAssist();
  void DinoUseContinuslyCost();

  static void Reflect(eng::FieldList<ExplorationManager>& f) {
    f.Field("playerSpawnPosition", &ExplorationManager::playerSpawnPosition)
        .Field("dinoHungerDecreasePerSeconds", &ExplorationManager::dinoHungerDecreasePerSeconds)
        .Field("dinoDPSWhileHungerEmpty", &ExplorationManager::dinoDPSWhileHungerEmpty)
        .Field("prefabIndicatorMyDino", &ExplorationManager::prefabIndicatorMyDino);
  }

 private:
  void GiveAssistExp(int amount);
};
