#pragma once
// A door that swings open while the player is near and closes again.
#include "engine/runtime/Runtime.h"

class PlayerManager;

class Door : public eng::Component {
 public:
  eng::Handle<eng::GameObject> door;
  eng::Vec3 doorRotation{0, 90, 0};
  float speed = 0.6f;
  int playerDistance = 4;
  eng::Handle<PlayerManager> playerManager;
  bool isOpen = false;

  void OpenDoor();
  void CloseDoor();
  void Update() override;
  static void Reflect(eng::FieldList<Door>& f);
};
