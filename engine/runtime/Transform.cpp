/*
 * Keeps each object's local pose and derives its world matrix and rotation lazily. Setters write
 * local values and call Invalidate, which marks the subtree dirty; world getters call UpdateCache,
 * which recomputes only the dirty ancestors and the transform itself. This rests on one invariant:
 * below a dirty transform everything is dirty. Stamps from a shared clock let version() report
 * changes without touching descendants.
 */
#include "engine/runtime/Transform.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"

namespace eng {

// Hierarchies are walked with explicit stacks, never by recursion, so a
// long chain of children can't run the call stack out.
namespace {
std::atomic<std::uint64_t> changeClock{0};
}

void Transform::Invalidate() {
  // Stamped before the dirty check, because version() must change even when nobody has read the
  // world pose since the last move. The first stamp is 1, so 0 means never changed.
  stamp_ = changeClock.fetch_add(1, std::memory_order_relaxed) + 1;
  // A dirty transform's children are dirty too, so a subtree already dirty
  // is left as it is: a model moved every frame whose parts nobody read
  // since costs only its own mark.
  if (dirty_) return;
  dirty_ = true;
  if (children_.empty()) return;
  // Moving models invalidate their parts many times a frame: the stack's
  // memory is kept from one call to the next.
  thread_local std::vector<Transform*> stack;
  // Only entries above this mark belong to the current call.
  const size_t base = stack.size();
  // Each clean child is marked at once; only those with children of their own wait on the stack.
  auto mark = [](const std::vector<Transform*>& kids) {
    for (Transform* c : kids) {
      if (c->dirty_) continue;
      c->dirty_ = true;
      if (!c->children_.empty()) stack.push_back(c);
    }
  };
  mark(children_);
  while (stack.size() > base) {
    Transform* t = stack.back();
    stack.pop_back();
    mark(t->children_);
  }
}

void Transform::UpdateCache() const {
  if (!dirty_) return;
  // A dirty transform's children are dirty too, so the dirty ancestors form
  // one chain up from here: clean it from the top down.
  if (parent_ && parent_->dirty_) {
    // Collected from the nearest parent upwards, then run in reverse, since each RecomputeCache
    // multiplies by its parent's world_ and needs that one clean first.
    std::vector<const Transform*> chain;
    for (const Transform* t = parent_; t && t->dirty_; t = t->parent_) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->RecomputeCache();
  }
  RecomputeCache();
}

void Transform::RecomputeCache() const {
  // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation and
  // position x = 10, a local x of 1 lands at 12.
  Mat4 local =
      glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
  if (parent_) {
    world_ = parent_->world_ * local;
    // Composed from rotations instead of being extracted from world_, whose axes also carry scale.
    // Normalizing stops rounding errors from growing down a deep chain.
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

// Takes the newest stamp from here to the root: with own stamp 3 and a parent's 7 the version is
// 7. Moving a parent therefore changes its descendants' versions without stamping them.
std::uint64_t Transform::version() const {
  std::uint64_t v = stamp_;
  for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->stamp_);
  return v;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Invalidate();
}
void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  Invalidate();
}
void Transform::SetLocalPositionAndRotation(Vec3 p, Quat q) {
  q = glm::normalize(q);
  // Compared after normalizing, as the held rotation is normalized too. The match is exact, so a
  // negated quaternion counts as a change although it describes the same rotation.
  if (p == localPosition_ && q == localRotation_) return;
  localPosition_ = p;
  localRotation_ = q;
  Invalidate();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Invalidate();
}

Vec3 Transform::position() const {
  UpdateCache();
  return Vec3(world_[3]);
}
Quat Transform::rotation() const {
  UpdateCache();
  return worldRotation_;
}
// Multiplies local scales axis by axis and ignores rotations between levels: a root scale of 2
// over a local 3 gives 6.
Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  // Multiplied from the root down, as the parents' own scales are.
  std::vector<const Transform*> chain;
  for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
  Vec3 s = chain.back()->localScale_;
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) s = s * (*it)->localScale_;
  return s;
}

void Transform::SetPosition(Vec3 p) {
  if (parent_) {
    // The parent's inverse matrix turns the world point into the parent's space, undoing its scale
    // and rotation as well as its position.
    SetLocalPosition(Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)));
  } else {
    SetLocalPosition(p);
  }
}

void Transform::SetRotation(Quat q) {
  if (parent_) {
    // World rotation is parent * local, so the local one is inverse(parent) * world.
    SetLocalRotation(glm::inverse(parent_->rotation()) * q);
  } else {
    SetLocalRotation(q);
  }
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  if (parent_) {
    localPosition_ = Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  Invalidate();
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, -1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

void Transform::LookAt(Vec3 worldPoint, Vec3 upDir) {
  Vec3 d = worldPoint - position();
  // A target at this position gives no direction to face, so the rotation is left alone.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, upDir));
}

void Transform::Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees)); }

Mat4 Transform::localToWorldMatrix() const {
  UpdateCache();
  return world_;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f)); }
// Applies rotation only, so a direction keeps its length whatever the scale and position are.
Vec3 Transform::TransformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
  // The world pose has to be read before parent_ changes, since it is computed through the old
  // parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = Vec3(parent_->worldToLocalMatrix() * Vec4(wp, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      Vec3 ps = parent_->lossyScale();
      // Divides out the new parent's scale: world 6 under a parent of 2 becomes local 3. On an
      // axis where the parent's scale is 0 the world value is kept, avoiding a division by zero.
      localScale_ =
          Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Needed even when the world pose stays: the cache depends on the new chain, and a fresh stamp
  // keeps the version from falling back to an older value once a newer-stamped parent is left
  // behind.
  Invalidate();
  owner_->OnParentChanged();
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() == head && c->owner_->IsAlive()) {
      if (slash == std::string::npos) return c;
      // A failed search goes on to the next sibling, so for "a/b" a second child named "a" is
      // tried when the first has no "b".
      if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Starts at this transform, so it counts as a child of itself; a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the index refers to the list without this transform. In [A, B,
  // C], moving A to 5 clamps to 2 and gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The full size is one past the last valid slot once this transform is removed; the clamp in
  // SetSiblingIndex brings it back to the end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace eng
