#pragma once
// A pen's feed box: opens the pen's feeding panel and shows the hunger
// notice while a kept dino is starving.
#include "engine/runtime/Runtime.h"
#include "player/InteractableObject.h"

class ShelterEntity;

class InteractableFeedbox : public InteractableObject {
 public:
  eng::Handle<ShelterEntity> shelterEntity;
  eng::Handle<eng::GameObject> notifDinoHunger;

  void Interact() override;
  void ActivateHungerNotif(bool on);

  static void Reflect(eng::FieldList<InteractableFeedbox>& f);
};
