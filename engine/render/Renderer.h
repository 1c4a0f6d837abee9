#pragma once
// The per-world renderer: screen size, overlay hooks for the UI, and the
// renderers, cameras and lights that register themselves while enabled.
// Everything here works headless; pixels appear only when a window attaches
// its GPU backend.
#include <string>

#include "engine/render/Overlay.h"
#include "engine/runtime/World.h"

namespace eng {

class Renderer : public WorldService {
 public:
  explicit Renderer(World& world);
  ~Renderer() override;
  // The current world's renderer, made on first use.
  static Renderer& Get();

  // Overlays draw after the 3D scene on ImGui draw lists (origin top-left,
  // screen points). Lower order draws first. Remove with the returned id.
  OverlayId AddOverlay(OverlayFn fn, int order = 0) { return overlays_.Add(std::move(fn), order); }
  void RemoveOverlay(OverlayId id) { overlays_.Remove(id); }
  // Runs every overlay onto `drawList`; the backend calls it each frame, and
  // tests may call it with a draw list of their own.
  void DrawOverlays(ImDrawList* drawList) const { overlays_.Draw(drawList, screenSize_); }
  const OverlayList& overlays() const { return overlays_; }

  // The window size in points (1280 x 720 until a window reports its own).
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size);

 private:
  World& world_;
  OverlayList overlays_;
  Vec2 screenSize_{1280, 720};
};

}  // namespace eng
