#pragma once
// The player's interaction ray: each frame a ray from the camera finds the
// interactable in front of the player; the HUD hears when it changes, and
// the interact button is passed on to it.
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Runtime.h"
#include "player/InteractableObject.h"

class PlayerInteraction : public eng::Component {
 public:
  eng::Handle<eng::GameObject> _camera;
  int targetLayer = -1;  // layer mask
  float range = 3;
  eng::Handle<InteractableObject> _interactableObjectHolder;
  // The new target, or null.
  eng::Event<InteractableObject*> OnInteractableFound;

  bool CastPlayerRay(eng::RaycastHit& hit) const;
  InteractableObject* InteractableObjectRaycast() const;
  void Hit();
  void Interact();

  void Update() override { Hit(); }
  static void Reflect(eng::FieldList<PlayerInteraction>& f);
};
