/*
 * Switches objects on and off so that one level of detail shows at a time. RecalculateBounds
 * reduces the levels' meshes to one centre and size, LateUpdate turns these and the main camera's
 * view into a relative height, LevelFor maps that to a level and ForceLevel applies it. Code that
 * edits lods directly must call RecalculateBounds itself; SetLODs does so.
 */
#include "engine/render/LODGroup.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace eng {

void LODGroup::SetLODs(std::vector<LOD> levels) {
  lods = std::move(levels);
  // LevelFor never gives -2, so the next ForceLevel does its work even for level 0 or -1.
  current_ = -2;
  RecalculateBounds();
}

void LODGroup::RecalculateBounds() {
  Mat4 toLocal = transform().worldToLocalMatrix();
  Vec3 lo(0), hi(0);
  bool any = false;
  for (const LOD& lod : lods)
    for (const auto& h : lod.renderers) {
      GameObject* go = h.get();
      if (!go) continue;
      for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>(true)) {
        Vec3 c;
        float radius = 0;
        r->LocalBounds(c, radius);
        Vec3 s = r->transform().lossyScale();
        float scaled = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        Vec3 world = Vec3(r->transform().localToWorldMatrix() * Vec4(c, 1));
        Vec3 local = Vec3(toLocal * Vec4(world, 1));
        Vec3 a = local - Vec3(scaled), b = local + Vec3(scaled);
        // The first mesh seeds the box; growing it from zero would pull in the group's origin.
        lo = any ? glm::min(lo, a) : a;
        hi = any ? glm::max(hi, b) : b;
        any = true;
      }
    }
  centre_ = any ? (lo + hi) * 0.5f : Vec3(0);
  size_ = any ? std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}) : 0.0f;
}

// The first match wins, so thresholds must fall from level to level: with 0.5 and 0.1, a height of
// 0.3 gives level 1 and 0.05 gives -1.
int LODGroup::LevelFor(float relativeHeight) const {
  for (size_t i = 0; i < lods.size(); ++i)
    if (relativeHeight >= lods[i].screenRelativeTransitionHeight) return static_cast<int>(i);
  return -1;
}

void LODGroup::ForceLevel(int level) {
  if (level == current_) return;
  current_ = level;
  // Objects shared by several levels stay shown when any shown level holds them.
  for (size_t i = 0; i < lods.size(); ++i)
    for (const auto& h : lods[i].renderers)
      if (GameObject* go = h.get()) go->SetActive(false);
  if (level < 0 || level >= static_cast<int>(lods.size())) return;
  for (const auto& h : lods[static_cast<size_t>(level)].renderers)
    if (GameObject* go = h.get()) go->SetActive(true);
}

void LODGroup::LateUpdate() {
  if (lods.empty()) return;
  Camera* cam = Camera::MainOf(world());
  if (!cam) return ForceLevel(0);
  Vec3 centre = Vec3(transform().localToWorldMatrix() * Vec4(centre_, 1));
  Vec3 s = transform().lossyScale();
  float worldSize = size_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  float distance = Distance(cam->transform().position(), centre);
  float halfFov = cam->fieldOfView * 0.5f * Mathf::Deg2Rad;
  // The height of the view at that distance: a 60 degree camera 10 units away spans about 11.5
  // units, so a world size of 2 gives 0.17.
  float screenSpan = 2.0f * distance * std::tan(halfFov);
  float relative = screenSpan > 1e-6f ? worldSize / screenSpan : 1.0f;
  ForceLevel(LevelFor(relative));
}

}  // namespace eng
