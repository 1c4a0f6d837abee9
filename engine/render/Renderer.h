#pragma once
// The per-world renderer: screen size, overlay hooks for the UI, quality
// settings, and the cameras, renderers and lights that register themselves
// while enabled. Everything here works headless; pixels appear only when a
// window attaches its GPU backend.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/World.h"

namespace eng {

class Camera;
class MeshRenderer;
class LineRenderer;
class WorldBar;
class SceneLighting;
class PrimitiveModel;
class Renderer;

// What draws a built frame; the window's OpenGL renderer implements it.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void DrawFrame(const FrameData& frame, const Renderer& renderer) = 0;
};

class Renderer : public WorldService {
 public:
  // Render-phase systems with a lower order run before the frame is drawn.
  static constexpr int kDrawOrder = 1000;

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

  // Quality knobs, read every frame. While followQuality is set they are
  // taken from the world's QualitySettings level before each frame.
  bool followQuality = true;
  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }

  // The frame of the main camera, built now. The backend draws this.
  const FrameData& BuildFrame();
  const FrameData& lastFrame() const { return frame_; }

  // Set by the window while it is open; null headless.
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }

  // Registration, done by the components themselves in OnEnable/OnDisable.
  void Add(Camera* c) { AddUnique(cameras_, c); }
  void Remove(Camera* c) { std::erase(cameras_, c); }
  void Add(MeshRenderer* r) { AddUnique(meshes_, r); }
  void Remove(MeshRenderer* r) { std::erase(meshes_, r); }
  void Add(LineRenderer* r) { AddUnique(lines_, r); }
  void Remove(LineRenderer* r) { std::erase(lines_, r); }
  void Add(WorldBar* b) { AddUnique(bars_, b); }
  void Remove(WorldBar* b) { std::erase(bars_, b); }
  void Add(SceneLighting* l) { AddUnique(lights_, l); }
  void Remove(SceneLighting* l) { std::erase(lights_, l); }
  void Add(PrimitiveModel* m) { AddUnique(models_, m); }
  void Remove(PrimitiveModel* m) { std::erase(models_, m); }

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
  const std::vector<LineRenderer*>& lineRenderers() const { return lines_; }
  const std::vector<WorldBar*>& worldBars() const { return bars_; }
  const std::vector<SceneLighting*>& lights() const { return lights_; }
  const std::vector<PrimitiveModel*>& models() const { return models_; }

  World& world() const { return world_; }

 private:
  template <class T>
  static void AddUnique(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
  }
  void Draw();

  World& world_;
  OverlayList overlays_;
  Vec2 screenSize_{1280, 720};
  RenderSettings settings_;
  FrameData frame_;
  RenderBackend* backend_ = nullptr;
  World::SystemId system_ = 0;

  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<LineRenderer*> lines_;
  std::vector<WorldBar*> bars_;
  std::vector<SceneLighting*> lights_;
  std::vector<PrimitiveModel*> models_;
};

}  // namespace eng
