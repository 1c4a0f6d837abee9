#include "engine/render/Renderer.h"

namespace eng {

Renderer::Renderer(World& world) : world_(world) {}
Renderer::~Renderer() = default;

Renderer& Renderer::Get() { return World::Current().Service<Renderer>(); }

void Renderer::SetScreenSize(Vec2 size) {
  // A minimised window reports 0 x 0; keep a usable size so projections stay finite.
  screenSize_ = Vec2(std::max(1.0f, size.x), std::max(1.0f, size.y));
}

}  // namespace eng
