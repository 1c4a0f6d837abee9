#pragma once
// Position, rotation and scale of a game object relative to its parent.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  // Both at once, touching the children once; a pose equal to the one held
  // changes nothing (the version stays, so nothing sees a move).
  void SetLocalPositionAndRotation(Vec3 p, Quat q);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(QuatFromEuler(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(Vec3 deg) { SetRotation(QuatFromEuler(deg)); }
  // Both at once, touching the children once.
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  void LookAt(Vec3 worldPoint, Vec3 up = Vec::Up);
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vec3 eulerDegrees);  // about local axes

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;
  Vec3 InverseTransformDirection(Vec3 world) const;

  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(i); }
  Transform* Find(const std::string& name) const;  // direct children, or a/b/c path
  Transform* root();
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  // Changes on every change of this transform or any ancestor, to a value it
  // never had before; renderers and physics use it to skip unchanged objects.
  std::uint64_t version() const;

 private:
  friend class GameObject;
  friend class World;
  void Invalidate();
  void UpdateCache() const;
  void RecomputeCache() const;  // with the parent's cache clean

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};

  mutable bool dirty_ = true;
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  // When this transform itself last changed, on one clock shared by all
  // transforms: the version is the newest stamp up the parent chain.
  std::uint64_t stamp_ = 0;
};

}  // namespace eng
