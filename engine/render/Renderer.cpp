#include "engine/render/Renderer.h"

#include "engine/quality/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"

namespace eng {

Renderer::Renderer(World& world) : world_(world) {
  system_ = world_.AddSystem(Phase::Render, kDrawOrder, "render", [this] { Draw(); });
}

Renderer::~Renderer() { world_.RemoveSystem(system_); }

Renderer& Renderer::Get() { return World::Current().Service<Renderer>(); }

void Renderer::SetScreenSize(Vec2 size) {
  // A minimised window reports 0 x 0; keep a usable size so projections stay finite.
  screenSize_ = Vec2(std::max(1.0f, size.x), std::max(1.0f, size.y));
}

const FrameData& Renderer::BuildFrame() {
  if (followQuality) settings_ = RenderSettings::FromPreset(QualitySettings::Of(world_).preset());
  eng::BuildFrame(*this, Camera::MainOf(world_), settings_, frame_);
  return frame_;
}

void Renderer::Draw() {
  // Headless runs skip the culling work: nothing would look at it.
  if (!backend_) return;
  backend_->DrawFrame(BuildFrame(), *this);
}

}  // namespace eng
