/*
 * Mounts and dismounts the player by swapping two objects: the real companion is switched off and
 * parented to the player, while a copy of its model with its own HealthClass takes its place.
 * RideDinoAssist does this in order and stops before touching the companion, camera or speed if
 * the model can't be made. DetachDinoRide undoes it, also when the ride's health reports death.
 * Start must run first, as it stores the player and the normal walking speed that both directions
 * rely on.
 */
#include "ranch/DinoRideManager.h"

#include <exception>

#include "core/notifications/NotificationManager.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "player/PlayerManager.h"
#include "ranch/DinoAssistManager.h"

void DinoRideManager::Reflect(eng::FieldList<DinoRideManager>& f) {
  f.Field("OnRiding", &DinoRideManager::OnRiding).Field("OnDetachRide", &DinoRideManager::OnDetachRide);
}

void DinoRideManager::Awake() {
  // The player reaches its ride through this handle (hits while riding).
  if (PlayerManager* player = GetComponent<PlayerManager>()) player->dinoRide = eng::Handle<eng::Component>(this);
}

void DinoRideManager::Start() {
  playerManager = GetComponent<PlayerManager>();
  dinoAssistManager = DinoAssistManager::instance;
  // Taken once, before any mount changes the speed; the riding speed and the restored speed both
  // come from this value.
  if (PlayerManager* player = playerManager.get())
    if (eng::FirstPersonController* move = player->movement.get()) playerDefaultSpeed = move->walkSpeed;
}

void DinoRideManager::SetPlayerDefaultMoveSpeed() {
  if (PlayerManager* player = playerManager.get())
    if (eng::FirstPersonController* move = player->movement.get()) move->walkSpeed = playerDefaultSpeed;
}

bool DinoRideManager::RideDinoAssist() {
  DinoAssistManager* companions = dinoAssistManager ? dinoAssistManager.get() : DinoAssistManager::instance.get();
  currentDinoAssist = companions ? companions->dinoAssist : eng::Handle<DinoBase>();
  DinoBase* companion = currentDinoAssist.get();
  // Nothing to ride: nothing changes.
  if (!companion || !companion->dinoData) return false;
  const DinoDataSO* species = companion->dinoData.get();
  if (!species->isRideable) {
    if (NotificationManager* toasts = NotificationManager::instance.get())
      toasts->AddMessageToQueue(species->dinoName + " Is Not Mountable");
    return false;
  }
  // The model comes first because it is the step that can fail; the companion is hidden only once
  // there is something to sit on.
  if (!SpawnDinoRide()) return false;
  DisableAndAttachRealDinoAssist();
  SetPlayerRidingCamera();
  SetPlayerRidingMoveSpeed();
  isRiding = true;
  OnRiding.Invoke();
  return true;
}

// Expects currentDinoAssist to have its dinoData, which RideDinoAssist has checked. A ride left
// from before is destroyed first, so two models never hang under the player.
bool DinoRideManager::SpawnDinoRide() {
  DisableDinoRide();
  DinoBase* companion = currentDinoAssist.get();
  PlayerManager* player = playerManager.get();
  if (!companion || !player || companion->dinoData->dinoModel.key.empty()) return false;
  float lower = 0;
  // Lowers the model by half the controller's height: a height of 2 puts it 1 below the player's
  // position. Without a controller it spawns at that position.
  if (auto* cc = player->controller.get()) lower = cc->height * 0.5f;
  eng::Transform& me = player->transform();
  eng::GameObject* ride =
      eng::Instantiate(companion->dinoData->dinoModel, me.position() - eng::Vec3(0, lower, 0), me.rotation(), &me);
  if (!ride) return false;
  currentDinoDummyModelToRide = ride->GetComponent<DinoSpeciesData>();
  HealthClass* health = ride->AddComponent<HealthClass>();
  dinoRideHealth = health;
  if (auto* box = ride->GetComponent<eng::BoxCollider>()) eng::Destroy(box);
  if (HealthClass* real = companion->health.get()) {
    // The current health is written after SetHealth, so a companion at 40 of 100 starts the ride
    // at 40, not at full health.
    health->SetHealth(real->maxHealth);
    health->currentHealth = real->currentHealth;
    health->SetDef(real->def);
  }
  ride->transform().SetRotation(me.rotation());
  dieSub_ = health->OnDieAction.Subscribe([this] { DinoDieWhileRiding(); }, this);
  return true;
}

// As a child of the player, the inactive companion is carried along during the ride.
void DinoRideManager::DisableAndAttachRealDinoAssist() {
  if (DinoBase* companion = currentDinoAssist.get()) {
    companion->gameObject()->SetActive(false);
    companion->transform().SetParent(&transform(), true);
  }
}

void DinoRideManager::SetPlayerRidingCamera() {
  PlayerManager* player = playerManager.get();
  DinoSpeciesData* ride = currentDinoDummyModelToRide.get();
  // A model without a mount point leaves the view where it was, and the ride goes on.
  if (!player || !player->playerHeadParent || !ride || !ride->mountPositionParent) return;
  player->playerHeadParent->transform().SetPositionAndRotation(ride->mountPositionParent->transform().position(),
                                                               player->transform().rotation());
}

void DinoRideManager::SetPlayerRidingMoveSpeed() {
  DinoBase* companion = currentDinoAssist.get();
  PlayerManager* player = playerManager.get();
  if (!companion || !player || !player->movement) return;
  // Multiplies the stored default, not the present speed, so mounting again doesn't compound: 4
  // with a multiplier of 1.5 gives 6 each time.
  player->movement->walkSpeed = playerDefaultSpeed * companion->dinoData->speedMultiplierWhileRiding;
}

// A model that has no DinoSpeciesData is found through the HealthClass that SpawnDinoRide added to
// it.
void DinoRideManager::DisableDinoRide() {
  if (DinoSpeciesData* ride = currentDinoDummyModelToRide.get())
    world().Destroy(ride->gameObject());
  else if (HealthClass* h = dinoRideHealth.get())
    world().Destroy(h->gameObject());
  currentDinoDummyModelToRide = nullptr;
}

void DinoRideManager::EnableRealDinoAssist() {
  DinoBase* companion = currentDinoAssist.get();
  if (!companion) return;
  companion->gameObject()->SetActive(true);
  companion->transform().SetParent(nullptr, true);
}

void DinoRideManager::SetPlayerCameraDefault() {
  PlayerManager* player = playerManager.get();
  if (!player || !player->playerHeadParent) return;
  player->playerHeadParent->transform().SetLocalPosition(eng::Vec3(0));
  player->playerHeadParent->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
}

void DinoRideManager::DetachDinoRide() {
  // Each step on its own: one that fails is logged and the next still runs.
  auto step = [](auto&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      eng::Log::DebugWarning(std::string("<color=yellow>") + e.what() + "</color>");
    }
  };
  // Health goes back first, because the next step destroys the object that holds it. The death
  // subscription is dropped before that, so the ride can't start a second dismount.
  step([&] {
    if (HealthClass* ride = dinoRideHealth.get()) {
      ride->OnDieAction.Unsubscribe(dieSub_);
      if (DinoBase* companion = currentDinoAssist.get())
        if (HealthClass* real = companion->health.get()) real->currentHealth = ride->currentHealth;
    }
  });
  step([&] { DisableDinoRide(); });
  step([&] { EnableRealDinoAssist(); });
  step([&] { SetPlayerCameraDefault(); });
  step([&] { SetPlayerDefaultMoveSpeed(); });
  // Cleared outside the steps, so a failed one can't leave the player marked as riding, and before
  // OnDetachRide, so its listeners already see the ride as over.
  isRiding = false;
  step([&] { OnDetachRide.Invoke(); });
}
