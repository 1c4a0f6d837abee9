#pragma once
// Plays the game the way a newcomer with a mouse does: presses, drags and
// releases at screen positions, delivered as the window's events are (to
// the ad overlay, the UI and the input layer, in that order). Widgets are
// found by name only to learn where they are on screen; the player's and
// the world's positions are read only to decide where to drag next, as a
// player decides from what they see. Nothing here calls a manager or a
// panel.
//
// With a display the run is drawn in a window of the asked size and each
// step may be saved as a picture; without one it plays headless on the same
// screen size.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/WindowLink.h"
#include "engine/adsview/AdOverlay.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "player/PlayerManager.h"
#include "tests/scenario/OneRoad.h"
#include "tests/support/Display.h"

namespace one_road {

class PointerPlay {
 public:
  // `shots`: the folder for the pictures (none saved when empty or headless);
  // their numbers go on from `shotsBefore`.
  PointerPlay(Game& game, Vec2 size, bool windowed, std::filesystem::path shots = {}, int shotsBefore = 0)
      : game_(game),
        world_(game.world),
        ui_(game.world),
        size_(size),
        shots_(std::move(shots)),
        shotNumber_(shotsBefore) {
    UiSystem& ui = world_.Service<UiSystem>();
    Input& input = world_.Service<Input>();
    if (windowed) {
      window_ = std::make_unique<Window>();
      WindowOptions options;
      options.width = static_cast<int>(size.x);
      options.height = static_cast<int>(size.y);
      options.vsync = false;
      std::string error;
      if (!window_->Open(options, error)) {
        error_ = error;
        window_.reset();
      } else {
        // The game's own link: sprites as textures, the pointer blocker.
        window_->showFrameStats = false;
        link_ = std::make_unique<WindowLink>(world_, *window_);
        game_.afterFrame = [this] {
          // Whatever the display sends on its own stays out of the game, so
          // the run plays the same with and without a window.
          window_->PollEvents();
          window_->Present();
        };
      }
    }
    if (!window_) {
      ui.SetScreenSize(size);
      input.SetScreenSize(size);
      AdOverlay& ads = AdOverlay::Of(world_);
      input.SetPointerBlocker([&ui, &ads](Vec2 p) { return ads.BlocksPointer(p) || ui.IsPointerOverUi(p); });
    }
    if (!shots_.empty() && window_) std::filesystem::create_directories(shots_);
  }
  ~PointerPlay() { game_.afterFrame = nullptr; }
  PointerPlay(const PointerPlay&) = delete;
  PointerPlay& operator=(const PointerPlay&) = delete;

  bool windowed() const { return window_ != nullptr; }
  const std::string& openError() const { return error_; }
  UiDriver& ui() { return ui_; }
  Vec2 size() const { return size_; }

  // ---- the pointer --------------------------------------------------
  void MoveTo(Vec2 p, int steps = 1) {
    const Vec2 from = mouse_;
    for (int i = 1; i <= steps; ++i) Motion(from + (p - from) * (static_cast<float>(i) / steps));
  }
  void Press(Vec2 p) {
    MoveTo(p);
    Button(SDL_MOUSEBUTTONDOWN, p);
    held_ = true;
  }
  void Release(Vec2 p) {
    MoveTo(p);
    Button(SDL_MOUSEBUTTONUP, p);
    held_ = false;
  }
  void Frames(int n = 1) { game_.Step(n); }
  void Seconds(float s) { game_.Run(s); }

  // Where a widget is; (-1, -1) when it is not drawn.
  Vec2 CenterOf(GameObject* w) { return ui_.CenterOf(w); }

  // Travels to the widget, presses and lets go on it, as a click. False
  // (with the reason in `why`) when it is not there to be clicked, is
  // covered, or did not take the click.
  bool Tap(GameObject* w, std::string* why = nullptr) {
    auto fail = [&](const std::string& m) {
      if (why) *why = m;
      return false;
    };
    if (!w) return fail("no such widget");
    if (!ui_.IsInteractable(w)) return fail(ui_.lastError());
    const Vec2 at = CenterOf(w);
    UiSystem& ui = world_.Service<UiSystem>();
    GameObject* top = ui.Raycast(at);
    if (!Related(top, w)) return fail(w->name() + " is covered by " + (top ? top->name() : "nothing"));
    const auto before = ui.clickSerial();
    MoveTo(at, 4);
    Press(at);
    Frames();
    Release(at);
    const bool clicked = ui.clickSerial() != before;
    Frames();
    return clicked || fail("the click on " + w->name() + " was not taken");
  }
  bool Tap(const std::string& name, std::string* why = nullptr) { return Tap(ui_.Find(name), why); }

  // Taps a text field: true once it has the focus (the phone then shows
  // its keyboard).
  bool TapField(GameObject* field) {
    if (!field || !ui_.IsInteractable(field)) return false;
    const Vec2 at = CenterOf(field);
    MoveTo(at, 4);
    Press(at);
    Frames();
    Release(at);
    Frames();
    return world_.Service<UiSystem>().selected() == field;
  }

  // Presses on `from`, drags to `to` in steps, a frame each, and lets go.
  void Drag(Vec2 from, Vec2 to, int steps = 8) {
    Press(from);
    Frames();
    for (int i = 1; i <= steps; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
      Frames();
    }
    Release(to);
    Frames();
  }

  // Types on the keyboard (the phone's on-screen one) into the focused field.
  void TypeText(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
    Deliver(e);
    Frames();
  }

  // ---- the open view and the stick ------------------------------------
  // A point of the open view: on no widget and off the stick.
  Vec2 OpenView() {
    UiSystem& ui = world_.Service<UiSystem>();
    ui.Walk();
    for (float fy : {0.42f, 0.3f, 0.55f, 0.65f})
      for (float fx : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f}) {
        const Vec2 p{size_.x * fx, size_.y * fy};
        if (!ui.IsPointerOverUi(p) && !OnStick(p)) return p;
      }
    return {size_.x * 0.5f, size_.y * 0.42f};
  }

  // Turns the view by dragging the open view: `yaw` degrees to the left,
  // `pitch` degrees up.
  void Look(float yaw, float pitch) {
    Vec2 left = LookPixels(yaw, pitch);
    for (int guard = 0; guard < 12 && (std::fabs(left.x) > 0.01f || std::fabs(left.y) > 0.01f); ++guard) {
      const Vec2 start = OpenView();
      // One drag stays on the screen; a long turn takes several.
      const Vec2 room{size_.x * 0.3f, size_.y * 0.25f};
      const Vec2 step{std::clamp(left.x, -room.x, room.x), std::clamp(left.y, -room.y, room.y)};
      Press(start);
      Frames();
      MoveTo(start + step * 0.5f);
      Frames();
      MoveTo(start + step);
      Frames();
      Release(start + step);
      Frames();
      left -= step;
    }
  }

  // The drag, in pixels, that turns the view `yaw` degrees left and `pitch`
  // degrees up.
  Vec2 LookPixels(float yaw, float pitch) const {
    const float perPixel = world_.Service<Input>().lookScale() * Sensitivity();
    return perPixel > 0 ? Vec2(-yaw / perPixel, -pitch / perPixel) : Vec2(0);
  }
  Vec2 mouse() const { return mouse_; }

  // Degrees the view must turn left to face `target`, and up to look at it
  // from the eyes.
  float YawTo(Vec3 target) const {
    const Transform& body = Player().transform();
    const Vec3 d = target - body.position();
    const float want = std::atan2(-d.x, -d.z) * Mathf::Rad2Deg;
    return Wrap(want - body.eulerAngles().y);
  }
  float PitchTo(Vec3 target) const {
    const Transform& eye = Eye();
    const Vec3 d = target - eye.position();
    const float want = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
    return want - Pitch();
  }
  void Face(Vec3 target, bool alsoPitch = false) {
    for (int i = 0; i < 4; ++i) {
      const float yaw = YawTo(target), pitch = alsoPitch ? PitchTo(target) : 0.0f;
      if (std::fabs(yaw) < 1.0f && std::fabs(pitch) < 1.0f) return;
      Look(yaw, pitch);
    }
  }
  // Levels the view: pitch back to the horizon.
  void LookLevel() { Look(0, -Pitch()); }

  // Walks to within `near` metres of the point (height ignored), steering
  // with the stick alone: the knob goes the way the point lies from where
  // the player faces. `where` follows a moving point. False when the
  // player stops getting closer or time runs out.
  bool WalkTo(const std::function<Vec3()>& where, float near, float maxSeconds = 40) {
    GameObject* stick = ui_.Find("Move Stick");
    if (!stick) return false;
    const Vec2 centre = CenterOf(stick);
    const float radius = StickRadius();
    float best = 1e9f, sinceBetter = 0;
    Press(centre);
    Frames();
    bool arrived = false;
    for (float t = 0; t < maxSeconds; t += kDt) {
      const Transform& body = Player().transform();
      Vec3 d = where() - body.position();
      d.y = 0;
      const float distance = glm::length(d);
      if (distance <= near) {
        arrived = true;
        break;
      }
      if (distance < best - 0.05f) {
        best = distance;
        sinceBetter = 0;
      } else if ((sinceBetter += kDt) > 2.0f) {
        break;  // blocked
      }
      Vec3 f = body.forward();
      f.y = 0;
      f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0, 0, -1);
      const Vec3 r(-f.z, 0, f.x);
      const Vec3 n = d / distance;
      // Slow down for the last metres, so a small target is not overrun.
      const float push = std::clamp(distance / 2.0f, 0.35f, 1.0f);
      MoveTo(centre + Vec2(glm::dot(n, r), -glm::dot(n, f)) * radius * push);
      Frames();
    }
    Release(mouse_);
    Frames();
    return arrived;
  }
  bool WalkTo(Vec3 point, float near = 0.6f, float maxSeconds = 40) {
    return WalkTo([point] { return point; }, near, maxSeconds);
  }

  // ---- pictures -------------------------------------------------------
  // Saves the frame as "NN_name.png" in the pictures folder (windowed only).
  void Shot(const std::string& name) {
    if (!window_ || shots_.empty()) return;
    char file[16];
    std::snprintf(file, sizeof file, "%02d_", ++shotNumber_);
    game_.afterFrame = nullptr;
    world_.Step(kDt);  // draws the frame the picture is taken of
    std::string error;
    const auto path = shots_ / (file + name + ".png");
    if (!window_->SaveScreenshot(path.string(), error)) ADD_FAILURE() << path << ": " << error;
    window_->Present();
    game_.afterFrame = [this] {
      window_->PollEvents();
      window_->Present();
    };
  }

  int shotsTaken() const { return shotNumber_; }

  PlayerManager& Player() const { return *PlayerManager::instance; }
  Transform& Eye() const { return Camera::main()->transform(); }
  float Pitch() const {
    float x = Eye().localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }

 private:
  static float Wrap(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
  }
  static bool Related(const GameObject* a, const GameObject* b) {
    if (!a || !b) return false;
    for (const Transform* t = &a->transform(); t; t = t->parent())
      if (t->gameObject() == b) return true;
    return false;
  }
  float Sensitivity() const {
    const auto* look = Player().GetComponent<FirstPersonController>();
    return look ? look->lookSensitivity : 0.0f;
  }
  OnScreenStick* Stick() const { return world_.Service<Input>().FindStick("Move Stick"); }
  bool OnStick(Vec2 p) const {
    const OnScreenStick* s = Stick();
    return s && s->rect().Contains(p);
  }
  float StickRadius() const {
    const OnScreenStick* s = Stick();
    return s ? s->radius() : 60.0f;
  }

  void Deliver(const SDL_Event& e) {
    // As the window link routes events: the ad first, then UI and input.
    if (AdOverlay::Of(world_).FeedSdlEvent(e)) return;
    world_.Service<UiSystem>().FeedSdlEvent(e);
    world_.Service<Input>().FeedSdlEvent(e);
  }
  void Motion(Vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
    e.motion.x = static_cast<Sint32>(std::lround(p.x));
    e.motion.y = static_cast<Sint32>(std::lround(p.y));
    e.motion.xrel = e.motion.x - static_cast<Sint32>(std::lround(mouse_.x));
    e.motion.yrel = e.motion.y - static_cast<Sint32>(std::lround(mouse_.y));
    mouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    if (e.motion.xrel != 0 || e.motion.yrel != 0) Deliver(e);
  }
  void Button(Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(p.x));
    e.button.y = static_cast<Sint32>(std::lround(p.y));
    Deliver(e);
  }

  Game& game_;
  World& world_;
  UiDriver ui_;
  Vec2 size_;
  std::filesystem::path shots_;
  int shotNumber_ = 0;
  std::unique_ptr<Window> window_;
  std::unique_ptr<WindowLink> link_;
  std::string error_;
  Vec2 mouse_{0, 0};
  bool held_ = false;
};

}  // namespace one_road
