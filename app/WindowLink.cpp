/*
 * Wires a world's services to a window in the constructor, then passes on the window's events with
 * each poll. The callbacks set here hold references to the window, the UI and the ad overlay, so
 * they must not run after those are gone.
 */
#include "app/WindowLink.h"

#include <SDL.h>

#include "engine/adsview/AdOverlay.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

WindowLink::WindowLink(eng::World& world, eng::Window& window) : world_(world), window_(window) {
  window.Attach(world.Service<eng::Renderer>());
  eng::UiSystem& ui = world.Service<eng::UiSystem>();
  ui.sprites().SetTextureProvider(
      [&window](const eng::Sprite& s) { return window.UploadTexture(s.rgba.data(), s.width, s.height); });
  eng::AdOverlay& adOverlay = eng::AdOverlay::Of(world);
  world.Service<eng::Input>().SetPointerBlocker(
      [&ui, &adOverlay](eng::Vec2 p) { return adOverlay.BlocksPointer(p) || ui.IsPointerOverUi(p); });
  world.Service<eng::Input>().SetScreenSize(window.windowSize());
}

bool WindowLink::PollEvents(const std::function<void(const SDL_Event&)>& also) {
  eng::Input& input = world_.Service<eng::Input>();
  eng::UiSystem& ui = world_.Service<eng::UiSystem>();
  eng::AdOverlay& adOverlay = eng::AdOverlay::Of(world_);
  input.SetScreenSize(window_.windowSize());  // the renderer and the UI take theirs from the window
  return window_.PollEvents([&](const SDL_Event& e) {
    // An event the overlay takes reaches neither the UI nor the input layer, but the caller's
    // callback below still sees it.
    if (!adOverlay.FeedSdlEvent(e)) {
      ui.FeedSdlEvent(e);
      input.FeedSdlEvent(e);
    }
    if (also) also(e);
  });
}
