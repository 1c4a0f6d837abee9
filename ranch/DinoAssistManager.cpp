/*
 * Keeps the player's selected dino in the world as a companion, mounts and dismounts it, and
 * charges its hunger. SpawnDinoAssistToWorld builds the body from the registry's selected record,
 * and ride requests pass through Behind, which carries them out a frame later.
 * DinoUseContinuslyCost works on the record and hurts the body once hunger is gone; the event it
 * raises then leads back to the handler set up in Start, which clears the selection and spawns
 * again.
 */
#include "ranch/DinoAssistManager.h"

#include <cmath>

#include "core/helpers/GetPositionClass.h"
#include "creatures/DinoSpawnClass.h"
#include "player/PlayerManager.h"
#include "ranch/DinoRideManager.h"
#include "ranch/PlayerDinoManager.h"

void DinoAssistManager::Reflect(eng::FieldList<DinoAssistManager>& f) {
  f.Field("prefabIndicatorMyDino", &DinoAssistManager::prefabIndicatorMyDino)
      .Field("dinoHungerDecreasePerSeconds", &DinoAssistManager::dinoHungerDecreasePerSeconds)
      .Field("dinoDPSWhileHungerEmpty", &DinoAssistManager::dinoDPSWhileHungerEmpty);
}

void DinoAssistManager::Awake() { eng::ClaimPersistentSingleton(this, instance); }

void DinoAssistManager::Start() {
  // Only the instance that holds the singleton subscribes, so a duplicate does not handle the
  // event a second time.
  if (instance.get() != this) return;
  playerDinoManager = PlayerDinoManager::instance;
  OnHungerDinoEmpty.Subscribe(
      [this] {
        // Must come before the spawn, which reads the selection and would otherwise bring the same
        // dino back.
        if (PlayerDinoManager* registry = playerDinoManager.get()) registry->SelectDinoAssist(nullptr);
        SpawnDinoAssistToWorld();
        if (DinoRideManager* ride = Ride()) ride->SetPlayerDefaultMoveSpeed();
        eng::Log::DebugWarning("HUNGER EMPTY");
      },
      this);
}

PlayerManager* DinoAssistManager::Player() { return PlayerManager::instance.get(); }

// Null without a player, without a ride, or when the ride is of another type, so callers test the
// result.
DinoRideManager* DinoAssistManager::Ride() {
  PlayerManager* player = Player();
  return player ? dynamic_cast<DinoRideManager*>(player->dinoRide.get()) : nullptr;
}

bool DinoAssistManager::IsRiding() const {
  DinoRideManager* ride = Ride();
  return ride && ride->isRiding;
}

void DinoAssistManager::RemoveDinoAssistFromWorld() {
  if (DinoBase* body = dinoAssist.get()) world().Destroy(body->gameObject());
  dinoAssist = nullptr;
}

void DinoAssistManager::SpawnDinoAssistToWorld() {
  // The old body goes before the selection is checked, so a call with nothing selected just clears
  // the companion.
  RemoveDinoAssistFromWorld();
  // Falls back to the singleton while the handle from Start is not set.
  PlayerDinoManager* registry = playerDinoManager ? playerDinoManager.get() : PlayerDinoManager::instance.get();
  OwnedDinoPtr chosen = registry ? registry->selectedAssistDino : nullptr;
  if (!chosen || !chosen->data) return;
  // Only queues the dismount; it happens on the next frame, after the new body has been spawned.
  UnRideDinoAssist();
  playersDinoAssistStatus = chosen;
  PlayerManager* player = Player();
  const eng::Vec3 pivot = player ? player->transform().position() : eng::Vec3(0);
  const eng::Vec3 at = GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(pivot, kSpawnRadius, kSpawnMinDistance);
  DinoBase* body = DinoSpawnClass::SpawnDino(chosen->data.get(), at, true);
  dinoAssist = body;
  if (!body) return;
  // The record's health replaces what the new body came with, so a dino recorded at 40 of 100
  // appears with 40.
  if (HealthClass* h = body->health.get()) {
    h->maxHealth = chosen->maxHealth;
    h->currentHealth = chosen->currentHealth;
  }
  DinoSpeciesData* model = body->GetDinoSpeciesData();
  eng::GameObject* top = model ? model->notificationParticleParent.get() : nullptr;
  if (top && !prefabIndicatorMyDino.key.empty())
    if (eng::GameObject* marker = eng::Instantiate(prefabIndicatorMyDino, &top->transform())) {
      marker->transform().SetLocalPosition(eng::Vec3(0));
      marker->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
    }
}

void DinoAssistManager::RideDinoAssist() {
  // Repeated requests before the coroutine has run collapse into one. Mounting and dismounting
  // have separate flags, so one does not hold back the other.
  if (flagIsGoingToRide) return;
  flagIsGoingToRide = true;
  StartCoroutine(Behind(true));
}

void DinoAssistManager::UnRideDinoAssist() {
  if (flagIsGoingToUnRide) return;
  flagIsGoingToUnRide = true;
  StartCoroutine(Behind(false));
}

eng::Routine DinoAssistManager::Behind(bool mount) {
  co_await eng::NextFrame{};
  if (DinoRideManager* ride = Ride()) {
    if (mount)
      ride->RideDinoAssist();
    else
      ride->DetachDinoRide();
  }
  // Cleared whatever happened, so a request that found no companion (or no
  // player) does not block the next one.
  (mount ? flagIsGoingToRide : flagIsGoingToUnRide) = false;
  // Raised after either kind of request, even when there was no ride to act on.
  UpdateDinoAfterDelay.Invoke();
}

void DinoAssistManager::DinoUseContinuslyCost() {
  OwnedDino* dino = playersDinoAssistStatus.get();
  if (!dino || !dino->data) return;
  if (dino->currentHunger > 0) {
    dino->DecreaseHungerDino(dinoHungerDecreasePerSeconds);
    // Announces the recovery once, on the first call that finds hunger above zero after it had run
    // out.
    if (flagHungerEmpty) {
      flagHungerEmpty = false;
      OnHungerRecoverNotEmpty.Invoke();
    }
    return;
  }
  if (!flagHungerEmpty) {
    // Set before the event is raised, so it fires once per empty spell and a handler that calls
    // back in here does not raise it again.
    flagHungerEmpty = true;
    OnHungerDinoEmpty.Invoke();
  }
  dino->currentHunger = 0;
  dpsRound += dinoDPSWhileHungerEmpty;
  if (dpsRound >= 1) {
    // Health drops in whole points, so the fraction is rounded up and the excess carried as a
    // negative remainder. At 1.5 per call the first deals 2 and leaves -0.5, the second reaches
    // 1.0 and deals 1: 3 points in two calls.
    const int damage = static_cast<int>(std::ceil(dpsRound));
    if (DinoBase* body = dinoAssist.get())
      if (HealthClass* h = body->health.get()) h->DecreaseHealth(damage);
    dpsRound -= static_cast<float>(damage);
  }
}
