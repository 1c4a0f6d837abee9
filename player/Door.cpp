/*
 * Polls the player's distance each frame and turns the door leaf when the player crosses the
 * range. isOpen remembers the last order given, so each crossing starts one tween instead of one
 * per frame.
 */
#include "player/Door.h"

#include "engine/tween/Tween.h"
#include "player/PlayerManager.h"

void Door::Reflect(eng::FieldList<Door>& f) {
  f.Field("door", &Door::door)
      .Field("doorRotation", &Door::doorRotation)
      .Field("speed", &Door::speed)
      .Field("playerDistance", &Door::playerDistance);
}

void Door::Update() {
  if (!playerManager) playerManager = PlayerManager::instance;
  PlayerManager* pm = playerManager.get();
  if (!pm) return;
  // The distance is measured from this component's object, not the leaf.
  const float d = eng::Distance(transform().position(), pm->transform().position());
  // The limit itself counts as outside: with playerDistance 4, 3.9 opens the door and 4.0 closes
  // it.
  if (d < static_cast<float>(playerDistance) && !isOpen)
    OpenDoor();
  else if (d >= static_cast<float>(playerDistance) && isOpen)
    CloseDoor();
}

void Door::OpenDoor() {
  if (eng::GameObject* leaf = door.get())
    eng::Tween::LocalRotate(leaf->transform(), doorRotation, speed).SetTarget(leaf);
  isOpen = true;
  eng::Log::Debug("Open");
}

void Door::CloseDoor() {
  // Closed is local rotation zero, so the leaf must be authored shut at that angle under its
  // parent.
  if (eng::GameObject* leaf = door.get()) eng::Tween::LocalRotate(leaf->transform(), {0, 0, 0}, speed).SetTarget(leaf);
  isOpen = false;
  eng::Log::Debug("Close");
}
