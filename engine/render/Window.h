#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, Dear ImGui for the
// overlays, and the GPU backend of the world's renderer. High-DPI aware:
// the renderer gets the window size in points, GL draws at the drawable
// size in pixels.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

union SDL_Event;
struct SDL_Window;

namespace eng {

class GlScene;

struct WindowOptions {
  std::string title = "Dino Ranch";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool resizable = true;
  // An OpenGL ES 3.0 context (the profile phones give) instead of 3.3 core.
  bool gles = false;
  // True when DINO_GL_PROFILE is "es".
  static bool EsFromEnvironment();
};

class Window : public RenderBackend {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its GL context; false with the reason in `error`
  // (no display, no GL 3.3, a shader that does not build).
  bool Open(const WindowOptions& options, std::string& error);
  bool isOpen() const { return window_ != nullptr; }
  // Whether the context is OpenGL ES, and its version text.
  bool isGles() const { return gles_; }
  const std::string& glVersion() const { return glVersion_; }
  // Makes this window draw `renderer`'s frames (and keeps its screen size).
  void Attach(Renderer& renderer);
  void Detach();

  // Handles every pending event: resizes, the developer readout key (F3),
  // and quit requests (closing the window, Escape). Each event also goes to
  // `forward` (input, UI). Returns false once the window should close.
  bool PollEvents(const std::function<void(const SDL_Event&)>& forward = {});
  void RequestClose() { closeRequested_ = true; }

  // Shows the drawn frame.
  void Present();
  // The pixels of the frame drawn last (before Present), top row first.
  bool ReadPixels(Bitmap& out) const;
  bool SaveScreenshot(const std::string& file, std::string& error) const;

  Vec2 windowSize() const;                  // points
  void DrawableSize(int& w, int& h) const;  // pixels
  GlScene* scene() const { return scene_.get(); }
  // Textures for ImDrawList::AddImage (an ImTextureID), alive as long as the
  // window: from a PNG under the content folder, or from RGBA pixels. Null
  // when there is nothing to show.
  void* UiTexture(const std::string& contentPath);
  void* UploadTexture(const std::uint8_t* rgba, int width, int height);

  bool showFrameStats = false;

  void DrawFrame(const FrameData& frame, const Renderer& renderer) override;

 private:
  bool OpenSystemWindow(const WindowOptions& options, std::string& error);
  void DrawFrameStats(const FrameData& frame, const Renderer& renderer);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool imgui_ = false;
  bool closeRequested_ = false;
  bool gles_ = false;
  std::string glVersion_;
  bool videoInit_ = false;
  std::unique_ptr<GlScene> scene_;
  Renderer* renderer_ = nullptr;
  int framesDrawn_ = 0;
  double lastDrawTime_ = 0;
  float smoothedMs_ = 0;
};

}  // namespace eng
