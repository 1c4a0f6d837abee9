/*
 * Keeps a bar's fill within 0..1 and has the world's renderer hold the bar from OnEnable until
 * OnDisable.
 */
#include "engine/render/WorldBar.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"

namespace eng {

void WorldBar::SetFill(float value) { fill_ = std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

Vec3 WorldBar::anchor() const { return transform().position() + offset; }

void WorldBar::OnEnable() { world().Service<Renderer>().Add(this); }
void WorldBar::OnDisable() {
  // Looks the renderer up without requiring one, so disabling a bar in a world that has none does
  // nothing.
  if (Renderer* r = world().FindService<Renderer>()) r->Remove(this);
}

void WorldBar::Reflect(FieldList<WorldBar>& f) {
  f.Field("offset", &WorldBar::offset)
      .Field("size", &WorldBar::size)
      .Field("fillColor", &WorldBar::fillColor)
      .Field("backColor", &WorldBar::backColor)
      .Custom("fill", [](WorldBar& b, const Json& j, LoadContext& ctx) {
        // Goes through SetFill so content obeys the same clamp as code: 1.5 is stored as 1.
        float v = 0;
        ReadField(j, v, ctx);
        b.SetFill(v);
      });
}

}  // namespace eng
