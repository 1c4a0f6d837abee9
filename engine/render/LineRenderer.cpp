/*
 * Keeps the points of a line, converts them to world space on request, and registers the component
 * with the world's Renderer while it is enabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"

namespace eng {

// A negative count is taken as zero, and a smaller count drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count)), Vec3(0)); }

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3(0);
}

// With useWorldSpace on, the points come back as stored; otherwise each is multiplied with w = 1,
// so that the object's position applies as well as its rotation and scale.
std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  Mat4 m = transform().localToWorldMatrix();
  for (const Vec3& p : positions_) out.push_back(Vec3(m * Vec4(p, 1)));
  return out;
}

void LineRenderer::OnEnable() { world().Service<Renderer>().Add(this); }
void LineRenderer::OnDisable() {
  // The lookup may give null, and then there is nothing to be removed from.
  if (Renderer* r = world().FindService<Renderer>()) r->Remove(this);
}

void LineRenderer::Reflect(FieldList<LineRenderer>& f) {
  f.Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("positions", &LineRenderer::positions_);
}

}  // namespace eng
