/*
 * Opens an SDL window with an OpenGL context, starts Dear ImGui on it and serves as a renderer's
 * drawing backend. After Open succeeds, Attach links the window to a renderer, whose frames then
 * arrive in DrawFrame: scene first, overlays and the optional statistics on top. DrawFrame fills
 * only the back buffer and Present swaps it, so a screenshot belongs between the two. The
 * destructor takes everything down in the reverse order of its creation.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/render/Gl.h"
#include "engine/render/GlScene.h"
#include "engine/runtime/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define DINO_LSAN_DISABLE() __lsan_disable()
#define DINO_LSAN_ENABLE() __lsan_enable()
#else
#define DINO_LSAN_DISABLE() (void)0
#define DINO_LSAN_ENABLE() (void)0
#endif

namespace eng {

namespace {
// The system's X, D-Bus and GL driver libraries keep a few allocations until
// the process ends; they are not ours to free, so the leak checker of
// sanitised builds is told to ignore what is allocated while they start.
struct IgnoreSystemLeaks {
  // Being scoped, it turns leak checking back on along every return path. The pairs nest:
  // OpenSystemWindow holds one inside Open's, and checking resumes when the outer one ends.
  IgnoreSystemLeaks() { DINO_LSAN_DISABLE(); }
  ~IgnoreSystemLeaks() { DINO_LSAN_ENABLE(); }
};

void AddFont(ImGuiIO& io, const char* file, float size) {
  // The error_code overload reports a failed lookup without throwing, so a missing font file is
  // simply skipped.
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) io.Fonts->AddFontFromFileTTF(file, size);
}
}  // namespace

Window::Window() = default;

bool WindowOptions::EsFromEnvironment() {
  const char* profile = std::getenv("DINO_GL_PROFILE");
  // The null test comes first because an unset variable gives a null pointer. The match is exact:
  // "ES" does not count.
  return profile && std::string(profile) == "es";
}

bool Window::OpenSystemWindow(const WindowOptions& o, std::string& error) {
  IgnoreSystemLeaks systemLibraries;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  // Set only once SDL has started, so the destructor quits the subsystem only if it was started
  // here. The failure returns below free nothing themselves; they leave that to the destructor.
  videoInit_ = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                             std::max(1, o.height), flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error =
        std::string(o.gles ? "cannot make an OpenGL ES 3.0 context: " : "cannot make an OpenGL 3.3 core context: ") +
        SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  gles_ = o.gles;
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // glGetString may return null, which must not reach a std::string.
  glVersion_ = version ? version : "";
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  return true;
}

Window::~Window() {
  // Comes first so that the renderer no longer points at this window while its parts are taken
  // down.
  Detach();
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  scene_.reset();  // GL objects go while the context is still there
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowOptions& o, std::string& error) {
  IgnoreSystemLeaks driverStartup;  // the GL driver also keeps some from its first shaders
  if (!OpenSystemWindow(o, error)) return false;

  scene_ = std::make_unique<GlScene>(gles_);
  if (!scene_->Init()) {
    error = "the renderer's shaders do not build (see the log)";
    return false;
  }

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini left in the working folder
  io.LogFilename = nullptr;
  // Font 0 DejaVu Sans, font 1 DejaVu Sans Bold, as the UI expects; baked
  // large so labels scaled with AddText(font, size, ...) stay sharp.
  AddFont(io, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32);
  AddFont(io, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 32);
  if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  // The GLSL version has to suit the context requested in OpenSystemWindow: ES 3.0 takes "300 es",
  // 3.3 core takes "330 core".
  ImGui_ImplOpenGL3_Init(gles_ ? "#version 300 es" : "#version 330 core");
  // The font atlas goes to the GPU now rather than on the first frame, so
  // its CPU copies can go at once: the baked pixels (2.5 MB) and the TTF
  // files they were baked from (1.5 MB). The fonts are never rebuilt.
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  io.Fonts->ClearTexData();
  io.Fonts->ClearInputData();
  // Set last, as the sign to PollEvents and the destructor that both ImGui backends are running.
  imgui_ = true;
#ifndef NDEBUG
  showFrameStats = true;
#endif
  return true;
}

void Window::Attach(Renderer& renderer) {
  Detach();
  renderer_ = &renderer;
  renderer.SetBackend(this);
  renderer.SetScreenSize(windowSize());
}

void Window::Detach() {
  // Another window may have attached to the same renderer since; its backend must then stay in
  // place.
  if (renderer_ && renderer_->backend() == this) renderer_->SetBackend(nullptr);
  renderer_ = nullptr;
}

Vec2 Window::windowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return Vec2(static_cast<float>(w), static_cast<float>(h));
}

// Size in pixels, where windowSize is in points: on a high-DPI display a 1280 x 720 window may
// have 2560 x 1440 pixels. Drawing and reading back use this one, overlay layout the other.
void Window::DrawableSize(int& w, int& h) const {
  w = h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

bool Window::PollEvents(const std::function<void(const SDL_Event&)>& forward) {
  SDL_Event e;
  // Empties the whole queue on each call. ImGui sees an event first, then the window, then the
  // caller's function, which receives every event, including those handled here.
  while (SDL_PollEvent(&e)) {
    if (imgui_) ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        if ((e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) && renderer_)
          renderer_->SetScreenSize(windowSize());
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE) closeRequested_ = true;
        // Ignoring key repeats makes a held F3 toggle the readout once.
        if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) showFrameStats = !showFrameStats;
        break;
      default:
        break;
    }
    if (forward) forward(e);
  }
  return !closeRequested_;
}

void Window::DrawFrame(const FrameData& frame, const Renderer& renderer) {
  if (!window_) return;
  int dw = 0, dh = 0;
  DrawableSize(dw, dh);
  if (dw <= 0 || dh <= 0) return;  // minimised
  {
    // The driver finishes setting up on the first frame it draws.
    std::optional<IgnoreSystemLeaks> firstFrame;
    // The optional stays empty after the first frame, so leak checking is suspended for that one
    // draw alone. A minimised window returns earlier and does not use up the count.
    if (framesDrawn_++ == 0) firstFrame.emplace();
    scene_->Draw(frame, dw, dh);
  }

  // Both backends go before ImGui::NewFrame, which relies on the display size and timing they
  // supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  renderer.DrawOverlays(ImGui::GetBackgroundDrawList());
  if (showFrameStats) DrawFrameStats(frame, renderer);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Window::DrawFrameStats(const FrameData& frame, const Renderer& renderer) {
  double now = renderer.world().realtime();
  // The first call has no earlier time to measure from and shows 0 ms.
  float ms = lastDrawTime_ > 0 ? static_cast<float>((now - lastDrawTime_) * 1000.0) : 0.0f;
  lastDrawTime_ = now;
  // A running average that keeps nine tenths of the old value: at 16 ms, a single 36 ms frame
  // moves it to 18. The first non-zero reading is taken whole, so it does not climb slowly from
  // zero.
  smoothedMs_ = smoothedMs_ <= 0 ? ms : smoothedMs_ * 0.9f + ms * 0.1f;
  char text[160];
  std::snprintf(text, sizeof text, "%.1f ms  %.0f fps  draws %d  culled %d/%d  scale %.2f", smoothedMs_,
                smoothedMs_ > 0 ? 1000.0f / smoothedMs_ : 0.0f, scene_->drawCalls(), frame.culled, frame.considered,
                frame.resolutionScale);
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  ImFont* font = ImGui::GetFont();
  float size = 16;
  ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text);
  // The text starts at (10, 9), which leaves a margin of 4 at the sides and 3 above and below.
  dl->AddRectFilled(ImVec2(6, 6), ImVec2(14 + extent.x, 12 + extent.y), IM_COL32(0, 0, 0, 150), 4);
  dl->AddText(font, size, ImVec2(10, 9), IM_COL32(255, 255, 255, 255), text);
}

void Window::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

bool Window::ReadPixels(Bitmap& out) const {
  int w = 0, h = 0;
  DrawableSize(w, h);
  if (w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  // The cast comes first so that the whole product is computed in size_t and not in int.
  out.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  // OpenGL returns the bottom row first, while image files start at the top.
  out.FlipRows();
  // The window has no alpha to speak of; a PNG should not come out see-through.
  for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
  return true;
}

bool Window::SaveScreenshot(const std::string& file, std::string& error) const {
  Bitmap img;
  if (!ReadPixels(img)) {
    error = "no frame to save";
    return false;
  }
  return img.SavePng(file, error);
}

void* Window::UiTexture(const std::string& contentPath) {
  if (!scene_) return nullptr;
  GLuint t = scene_->Texture(contentPath);
  // The pointer carries the GL texture name as a number and must never be dereferenced. Name 0
  // means no texture and becomes null.
  return t ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(t)) : nullptr;
}

void* Window::UploadTexture(const std::uint8_t* rgba, int width, int height) {
  if (!scene_) return nullptr;
  GLuint t = scene_->UploadTexture(rgba, width, height);
  return t ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(t)) : nullptr;
}

}  // namespace eng
