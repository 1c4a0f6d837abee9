/*
 * Casts a ray limited by range and targetLayer, keeps the interactable it meets in a holder, and
 * invokes OnInteractableFound only when that target differs from the last. Interact uses the held
 * target without casting again, so it acts on what the latest Hit found.
 */
#include "player/PlayerInteraction.h"

#include "engine/physics/Physics.h"

void PlayerInteraction::Reflect(eng::FieldList<PlayerInteraction>& f) {
  f.Field("_camera", &PlayerInteraction::_camera)
      .Field("targetLayer", &PlayerInteraction::targetLayer)
      .Field("range", &PlayerInteraction::range)
      .Callable("Interact", &PlayerInteraction::Interact);
}

bool PlayerInteraction::CastPlayerRay(eng::RaycastHit& hit) const {
  eng::GameObject* cam = _camera.get();
  // Without a camera the ray starts from this object's own transform and follows its forward
  // direction.
  const eng::Transform& from = cam ? cam->transform() : transform();
  return eng::Physics::Raycast(from.position(), from.forward(), hit, range, targetLayer);
}

InteractableObject* PlayerInteraction::InteractableObjectRaycast() const {
  eng::RaycastHit hit;
  if (!CastPlayerRay(hit)) return nullptr;
  eng::Transform* t = hit.transform();
  return t ? t->gameObject()->GetComponent<InteractableObject>() : nullptr;
}

void PlayerInteraction::Hit() {
  InteractableObject* previous = _interactableObjectHolder.get();  // a destroyed target reads as none
  InteractableObject* found = InteractableObjectRaycast();
  _interactableObjectHolder = found;
  if (found != previous) OnInteractableFound.Invoke(found);
}

void PlayerInteraction::Interact() {
  if (InteractableObject* target = _interactableObjectHolder.get()) target->Interact();
}
