/*
 * Draws the showing ad over the whole screen and turns input into Close or Click calls on the
 * presenter. The presenter holds the ad's state; the overlay keeps just which part each pointer
 * pressed and whether an ad was up at the last tick. Drawing and hit testing compute the same
 * layout from the screen size, so the visible button and its touch area agree. A system in the
 * Input phase notices a new ad and releases what was held before it.
 */
#include "engine/adsview/AdOverlay.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// After the presenter (150), which opens the ad in the same phase.
constexpr int kTickOrder = 160;

ImU32 Rgba(int r, int g, int b, int a) { return IM_COL32(r, g, b, a); }

void CenteredText(ImDrawList* dl, ImFont* font, float size, float centerX, float y, ImU32 color,
                  const std::string& text) {
  if (text.empty()) return;
  // The huge width limit and zero wrap width keep the text on one line; only its width is used,
  // and y stays the top edge.
  ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text.c_str());
  dl->AddText(font, size, ImVec2(centerX - extent.x * 0.5f, y), color, text.c_str());
}

}  // namespace

AdOverlayLayout AdOverlayLayout::For(Vec2 screenSize) {
  AdOverlayLayout l;
  float w = std::max(0.0f, screenSize.x), h = std::max(0.0f, screenSize.y);
  l.panel = {0, 0, w, h};
  float unit = std::min(w, h);
  // 44 points is about the smallest target a thumb hits reliably.
  float bh = std::max(44.0f, unit * 0.09f);
  float bw = bh * 2.4f;
  float margin = bh * 0.4f;
  // On a 400 by 300 screen, 9% of the short side is 27, so the height is 44, the width 105.6 and
  // the margin 17.6, which puts the left edge at 276.8.
  l.closeButton = {w - margin - bw, margin, bw, bh};
  l.titleSize = std::max(20.0f, unit * 0.07f);
  l.textSize = std::max(14.0f, unit * 0.04f);
  return l;
}

AdOverlay::AdOverlay(World& world)
    : world_(world), presenter_(AdPresenter::Of(world)), renderer_(world.Service<Renderer>()) {
  overlay_ = renderer_.AddOverlay([this](ImDrawList* dl, Vec2 size) { Draw(dl, size); }, kOverlayOrder);
  system_ = world_.AddSystem(Phase::Input, kTickOrder, "ads.overlay", [this] { Tick(); });
}

AdOverlay::~AdOverlay() {
  // Both registrations hold closures over this object, so they must go before it does.
  world_.RemoveSystem(system_);
  renderer_.RemoveOverlay(overlay_);
}

AdHit AdOverlay::HitTest(Vec2 p) const {
  if (!active()) return AdHit::None;
  AdOverlayLayout l = AdOverlayLayout::For(renderer_.screenSize());
  if (l.closeButton.Contains(p)) return AdHit::Close;
  // The panel covers the screen; a point off it (a stale position after a
  // resize) still belongs to the ad, never to what lies beneath.
  return AdHit::Ad;
}

bool AdOverlay::PointerDown(PointerId id, Vec2 p) {
  if (!active()) return false;
  // Remembers the part pressed, because a release acts only on that same part.
  pressed_[id] = HitTest(p);
  return true;
}

bool AdOverlay::PointerUp(PointerId id, Vec2 p) {
  auto it = pressed_.find(id);
  AdHit pressedOn = it == pressed_.end() ? AdHit::None : it->second;
  // Erased before the active check, so a press does not linger when the ad ended while the pointer
  // was down.
  if (it != pressed_.end()) pressed_.erase(it);
  if (!active()) return false;
  AdHit releasedOn = HitTest(p);
  // A press on the ad that slides onto the button does nothing. A pointer with no recorded press
  // has None, which HitTest does not return while an ad shows.
  if (pressedOn == releasedOn) {
    if (releasedOn == AdHit::Close) presenter_.Close();
    if (releasedOn == AdHit::Ad) presenter_.Click();
  }
  return true;
}

bool AdOverlay::FeedSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL's mouse copies of touches are taken but not acted on: the
      // finger events carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return active();
      Vec2 p{float(e.button.x), float(e.button.y)};
      return e.type == SDL_MOUSEBUTTONDOWN ? PointerDown(kMousePointer, p) : PointerUp(kMousePointer, p);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 1920 by 1080
      // screen becomes (960, 270).
      Vec2 p = Vec2(e.tfinger.x, e.tfinger.y) * renderer_.screenSize();
      // The mask clears the sign bit, so a finger's id is not negative. Press and release go
      // through the same mask and therefore match.
      PointerId id = static_cast<PointerId>(e.tfinger.fingerId) & 0x7fffffffffffLL;
      return e.type == SDL_FINGERDOWN ? PointerDown(id, p) : PointerUp(id, p);
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERMOTION:
    case SDL_MULTIGESTURE:
    case SDL_DOLLARGESTURE:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return active();
    default:
      return false;
  }
}

std::string AdOverlay::CountdownText() const {
  if (!active()) return {};
  // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the countdown is over.
  int seconds = static_cast<int>(std::ceil(presenter_.secondsLeft()));
  if (presenter_.rewarded())
    return presenter_.rewardEarned() ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
  // Empty at zero, which makes CenteredText draw nothing.
  return seconds > 0 ? std::to_string(seconds) + " s" : std::string();
}

const char* AdOverlay::CloseLabel() const {
  return presenter_.rewarded() && !presenter_.rewardEarned() ? "Skip" : "Close";
}

void AdOverlay::Draw(ImDrawList* dl, Vec2 screenSize) const {
  // The font fallback below needs a current ImGui context, so this check comes first.
  if (!dl || !active() || !ImGui::GetCurrentContext()) return;
  ImFont* font = UiImFont(false);
  if (!font) font = ImGui::GetFont();
  ImFont* bold = UiImFont(true);
  if (!bold) bold = font;
  AdOverlayLayout l = AdOverlayLayout::For(screenSize);
  const ImU32 white = Rgba(255, 255, 255, 255), grey = Rgba(190, 195, 205, 255);

  dl->AddRectFilled(ImVec2(l.panel.x, l.panel.y), ImVec2(l.panel.x + l.panel.w, l.panel.y + l.panel.h),
                    Rgba(12, 14, 20, 240));
  float cx = l.panel.x + l.panel.w * 0.5f;
  float y = l.panel.y + l.panel.h * 0.38f;
  CenteredText(dl, bold, l.titleSize, cx, y, white, "Advertisement");
  y += l.titleSize * 1.4f;
  if (!presenter_.service().empty()) CenteredText(dl, font, l.textSize, cx, y, grey, presenter_.service() + " test ad");
  // Advances even when no service line was drawn, so the countdown keeps its place.
  y += l.textSize * 1.8f;
  CenteredText(dl, font, l.textSize, cx, y, white, CountdownText());

  const ScreenRect& b = l.closeButton;
  float r = b.h * 0.25f;
  dl->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Rgba(255, 255, 255, 40), r);
  dl->AddRect(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Rgba(255, 255, 255, 200), r, 0, 2.0f);
  CenteredText(dl, bold, l.textSize, b.center().x, b.center().y - l.textSize * 0.5f, white, CloseLabel());
}

void AdOverlay::Tick() {
  bool now = active();
  // Acts once per ad, on the first tick that sees it; taking over on each tick would keep clearing
  // the ad's own presses.
  if (now && !wasActive_) TakeOver();
  // Presses left from an ad that ended must not count towards the next one.
  if (!now) pressed_.clear();
  wasActive_ = now;
}

void AdOverlay::TakeOver() {
  pressed_.clear();
  // Either service may be absent, so each is used only if found.
  if (Input* input = world_.FindService<Input>()) input->ReleaseAll();
  if (UiSystem* ui = world_.FindService<UiSystem>()) {
    // The UI lets go of its pointers (no click, no drop) on focus loss.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ui->FeedSdlEvent(lost);
  }
}

}  // namespace eng
