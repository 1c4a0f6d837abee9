#pragma once
// What the hand needs of an item's world object to carry it: the pickup
// component switches the copy's colliders off and seats it on the pivot.
namespace eng {
class Transform;
}

class HoldableObject {
 public:
  virtual ~HoldableObject() = default;
  virtual void PickupObject(eng::Transform* pivot) = 0;
};
