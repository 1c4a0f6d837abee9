/*
 * Sets up the exploration scene, then runs upkeep on the companion about once a second. Start
 * fetches the player first, because placing the player and spawning the companion near that place
 * both read the handle. The companion has two halves: the owned record, which holds hunger and
 * gains experience, and the spawned body, whose health takes the damage of starvation. Experience
 * and hunger need only the record, so they go on without a body.
 */
#include "creatures/ExplorationManager.h"

#include <exception>

#include "core/helpers/GetPositionClass.h"
#include "creatures/DinoBase.h"
#include "creatures/DinoSpawnClass.h"
#include "creatures/Expedition.h"
#include "creatures/HealthClass.h"
#include "player/PlayerManager.h"
#include "ranch/PlayerDinoManager.h"

void ExplorationManager::Awake() { eng::ClaimSceneSingleton(this, instance); }

void ExplorationManager::Start() {
  player = PlayerManager::instance;
  SetPlayer();
  // A failed spawn is only logged, so the subscriptions below are still made. The record is
  // selected before the body is spawned and can therefore still earn experience.
  try {
    SpawnDinoAssist();
  } catch (const std::exception&) {
    eng::Log::DebugWarning("CANNOT SPAWN DINO ASSIST");
  }
  Expedition::OnDinoKilled.Subscribe([this](const DinoDataSO*) { GiveAssistExp(kKillExp); }, this);
  Expedition::OnDinoCaptured.Subscribe([this](const DinoDataSO*) { GiveAssistExp(kCaptureExp); }, this);
}

void ExplorationManager::OnDestroy() {
  Expedition::OnDinoKilled.UnsubscribeOwner(this);
  Expedition::OnDinoCaptured.UnsubscribeOwner(this);
}

void ExplorationManager::SetPlayer() {
  PlayerManager* p = player.get();
  const eng::GameObject* start = playerSpawnPosition.get();
  if (!p || !start) return;
  p->transform().SetPositionAndRotation(start->transform().position(), start->transform().rotation());
}

void ExplorationManager::SpawnDinoAssist() {
  PlayerDinoManager* registry = PlayerDinoManager::instance.get();
  playersDinoAssist = registry ? registry->selectedAssistDino : nullptr;
  OwnedDino* record = playersDinoAssist.get();
  if (!record) return;
  if (!record->data) {
    eng::Log::DebugWarning("Data Dino Assist NULL");
    return;
  }
  PlayerManager* p = player.get();
  eng::Vec3 pivot = p ? p->transform().position() : transform().position();
  eng::Vec3 point = GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(pivot, kAssistRadius, kAssistMinDistance);
  DinoBase* body = DinoSpawnClass::SpawnDino(record->data.get(), point, true);
  if (!body) {
    eng::Log::DebugWarning("CANNOT SPAWN PLAYER DINO ASSIST");
    return;
  }
  dinoAssist = body;
  // The companion fights with its own level's health, not the species' base.
  if (HealthClass* h = body->health.get()) {
    // Both fields are written directly because SetHealth would fill the body up: a record with 30
    // of 120 health must enter the scene with 30, not 120.
    h->maxHealth = record->maxHealth;
    h->currentHealth = record->currentHealth;
  }
  DinoSpeciesData* model = body->GetDinoSpeciesData();
  eng::GameObject* mount = model ? model->notificationParticleParent.get() : nullptr;
  if (mount && !prefabIndicatorMyDino.empty()) {
    if (eng::GameObject* marker = eng::Instantiate(prefabIndicatorMyDino, &mount->transform())) {
      marker->transform().SetLocalPosition(eng::Vec3(0));
      marker->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
    }
  }
}

void ExplorationManager::GiveAssistExp(int amount) {
  OwnedDino* record = playersDinoAssist.get();
  if (!record || !record->data) return;
  record->AddExp(amount);
  OnDinoAssistGainEXP.Invoke(amount);
}

void ExplorationManager::Update() {
  // The tick comes on the frame after the timer reaches 1, and the excess is dropped. With frames
  // of 0.4 s the timer reads 0.4, 0.8, 1.2 and the fourth frame does the upkeep.
  if (currentTime < 1) {
    currentTime += eng::Time::deltaTime();
    return;
  }
  DinoUseContinuslyCost();
  currentTime = 0;
}

void ExplorationManager::DinoUseContinuslyCost() {
  OwnedDino* record = playersDinoAssist.get();
  if (!record) return;
  if (record->currentHunger > 0) {
    record->DecreaseHungerDino(dinoHungerDecreasePerSeconds);
    if (flagHungerEmpty) {
      flagHungerEmpty = false;
      OnHungerRecoverNotEmpty.Invoke();
    }
    return;
  }
  // The flag makes each hunger event fire once per change, not once per tick.
  if (!flagHungerEmpty) {
    OnHungerDinoEmpty.Invoke();
    flagHungerEmpty = true;
  }
  record->currentHunger = 0;
  dpsRound += dinoDPSWhileHungerEmpty;
  if (dpsRound >= 1) {
    // Damage is whole points, so the sum is rounded up and the excess is carried as a negative. At
    // 0.4 per tick the sum reaches 1.2 on the third tick, deals 2 and leaves -0.8, which delays
    // the next hit.
    int amount = eng::Mathf::CeilToInt(dpsRound);
    DinoBase* body = dinoAssist.get();
    HealthClass* h = body ? body->health.get() : nullptr;
    if (!h) return;  // no companion body left to hurt
    DamageClass starvation;
    starvation.amount = amount;
    h->TakeDamage(starvation);
    dpsRound -= static_cast<float>(amount);
  }
}
