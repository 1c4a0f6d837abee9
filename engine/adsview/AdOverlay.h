#pragma once
// The windowed face of the ad presenter. While an ad shows it covers the
// whole screen (a dark panel, "Advertisement", the countdown, a close
// button) and owns every pointer and key, so nothing reaches the game or
// the HUD beneath. When an ad comes up, whatever was held (a stick, a
// button, a UI press) is let go, as when the window loses focus; otherwise
// the release would be swallowed and the control would stay held.
//
// The window layer offers each event to FeedSdlEvent first and passes it on
// only when that returns false, and chains BlocksPointer into the input's
// pointer blocker. Headless nothing draws; the presenter follows its script.
#include <map>
#include <string>

#include "engine/ads/AdPresenter.h"
#include "engine/input/InputEvent.h"
#include "engine/input/OnScreenControls.h"
#include "engine/render/Overlay.h"
#include "engine/runtime/World.h"

struct ImDrawList;
union SDL_Event;

namespace eng {

class Renderer;

// Where the overlay's parts sit on a screen of a given size (points, origin
// top-left).
struct AdOverlayLayout {
  ScreenRect panel;        // the whole screen
  ScreenRect closeButton;  // top-right corner, at least a thumb wide
  float titleSize = 0;     // text heights
  float textSize = 0;
  static AdOverlayLayout For(Vec2 screenSize);
};

enum class AdHit { None, Close, Ad };

class AdOverlay : public WorldService {
 public:
  // Above the UI and every other overlay.
  static constexpr int kOverlayOrder = 100000;

  explicit AdOverlay(World& world);
  ~AdOverlay() override;
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  static AdOverlay& Of(World& world) { return world.Service<AdOverlay>(); }

  // An ad is on screen: input is the overlay's.
  bool active() const { return presenter_.showing(); }
  // What a pointer at `p` touches; None while no ad shows.
  AdHit HitTest(Vec2 p) const;
  // For Input::SetPointerBlocker: every point is the ad's while it shows.
  bool BlocksPointer(Vec2) const { return active(); }

  // Pointers, in screen points. Each returns true when the overlay took the
  // event (an ad shows). A press and release both on the close button
  // closes the ad; both on the rest of it count as a tap on the ad. A
  // pointer pressed before the ad showed does nothing when it lifts.
  bool PointerDown(PointerId id, Vec2 p);
  bool PointerUp(PointerId id, Vec2 p);

  // Takes pointer, key and text events while an ad shows (true: pass it on
  // to nobody); window, quit and every other event are never taken.
  bool FeedSdlEvent(const SDL_Event& e);

  // The texts the overlay shows now.
  std::string CountdownText() const;
  // "Skip" while a rewarded ad has not paid yet (closing forfeits it), else "Close".
  const char* CloseLabel() const;

  // Draws the overlay; the renderer calls it each frame. Nothing without a
  // draw list or an ad.
  void Draw(ImDrawList* dl, Vec2 screenSize) const;

 private:
  void Tick();
  void TakeOver();

  World& world_;
  AdPresenter& presenter_;
  Renderer& renderer_;
  OverlayId overlay_ = 0;
  World::SystemId system_ = 0;
  bool wasActive_ = false;
  std::map<PointerId, AdHit> pressed_;  // pointers that came down on the ad
};

}  // namespace eng
