/*
 * Finds the mesh to draw through the object's MeshFilter, works out its bounding sphere, and
 * registers with the world's Renderer while enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"

namespace eng {

const MeshPtr& MeshRenderer::mesh() {
  static const MeshPtr none;
  // The filter is looked up once and kept, and searched for again only while the handle is empty.
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->mesh() : none;
}

void MeshRenderer::LocalBounds(Vec3& centre, float& radius) {
  const MeshPtr& m = mesh();
  if (m.get() != boundsOf_) {
    // Resetting first means a null or empty mesh reports a zero sphere, not the previous mesh's.
    boundsOf_ = m.get();
    centre_ = Vec3(0);
    radius_ = 0;
    if (m && !m->positions.empty()) {
      Vec3 lo, hi;
      m->Bounds(lo, hi);
      centre_ = (lo + hi) * 0.5f;
      // Half the box's diagonal: corners at -1 and 1 on each axis give about 1.73.
      radius_ = glm::length(hi - lo) * 0.5f;
    }
  }
  centre = centre_;
  radius = radius_;
}

void MeshRenderer::OnEnable() { world().Service<Renderer>().Add(this); }
void MeshRenderer::OnDisable() {
  if (Renderer* r = world().FindService<Renderer>()) r->Remove(this);
}

void MeshRenderer::Reflect(FieldList<MeshRenderer>& f) {
  f.Field("material", &MeshRenderer::material)
      .Field("castShadows", &MeshRenderer::castShadows)
      // Shorthands, since most content sets only these.
      .Custom("color", [](MeshRenderer& r, const Json& j, LoadContext& ctx) { ReadField(j, r.material.color, ctx); })
      .Custom("texture",
              [](MeshRenderer& r, const Json& j, LoadContext& ctx) { ReadField(j, r.material.texture, ctx); });
}

}  // namespace eng
