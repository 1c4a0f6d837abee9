#pragma once
// Player input of one world: virtual axes and buttons, keys, mouse and
// touches, on-screen controls and scripted input.
//
// The window layer feeds raw events at any time (FeedSdlEvent, or the plain
// calls KeyDown/TouchDown/...); they are queued and applied in the Input
// phase at the start of the next frame, so a frame sees one consistent
// state: GetButtonDown/Up/Cancelled and GetKeyDown/Up are true for exactly
// the frame in which the change was applied.
//
// Virtual axes:
//   "Horizontal", "Vertical": A/D and W/S or the arrow keys, on-screen
//     sticks and scripted holds, summed and clamped to [-1, 1].
//   "Look X", "Look Y": pointer movement this frame in pixels times the
//     look scale, plus scripted holds (screen up is +Look Y). Only a drag
//     looks: a touch, or the mouse with its left button held, that went
//     down on the open view (on no control, on no UI widget, inside the
//     look area) while looking was allowed. Moving the mouse with no
//     button held never turns the view, so the pointer can travel to a
//     button or the stick.
// Buttons are named ("Fire", "Jump", ...) and pressed by bound keys or
// mouse buttons, on-screen buttons and scripts. The left mouse button is
// the pointer, as a finger is: it is bound to nothing unless bound, and a
// left press on a control or on a UI widget is that widget's and presses
// no binding. A button is held while any source holds it; its down and up
// edges come from the first press and the last release.
// Space is bound to "Jump" unless rebound.
//
// Screen coordinates are pixels, origin top-left, y down.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/OnScreenControls.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/World.h"

union SDL_Event;

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  PointerId id = 0;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  // moved this frame
  TouchPhase phase = TouchPhase::Began;
};

class Input : public WorldService {
 public:
  explicit Input(World& world);
  ~Input() override;
  // The current world's input.
  static Input& Get();

  // ---- reads (state of the current frame) --------------------------
  // An axis nothing has named reads 0 and logs one warning.
  float GetAxis(const std::string& name) const;
  // Axes are never smoothed here, so the raw value is the same.
  float GetAxisRaw(const std::string& name) const { return GetAxis(name); }
  bool GetButton(const std::string& name) const;
  bool GetButtonDown(const std::string& name) const;
  bool GetButtonUp(const std::string& name) const;
  // The last holder let go without a release: an on-screen control was
  // hidden, disabled or removed while held, or the window lost focus.
  bool GetButtonCancelled(const std::string& name) const;

  bool GetKey(KeyCode key) const { return keysHeld_.count(key) > 0; }
  bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
  bool GetKeyUp(KeyCode key) const { return keysUp_.count(key) > 0; }

  // Button 0 is also pressed by any touch (the primary pointer).
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }

  // Touches of this frame, including those that ended in it.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* FindTouch(PointerId id) const;

  // ---- settings ------------------------------------------------------
  void BindKey(KeyCode key, const std::string& button);
  void BindMouseButton(int mouseButton, const std::string& button);
  // The key adds `value` to the axis while held.
  void BindKeyToAxis(KeyCode key, const std::string& axis, float value);
  void UnbindKey(KeyCode key);
  // Look axes per pixel moved (0.1 by default).
  void SetLookScale(float perPixel) { lookScale_ = perPixel; }
  float lookScale() const { return lookScale_; }
  // Mouse drags on the open view turn it (desktop); off for menus.
  void SetMouseLook(bool on) { mouseLook_ = on; }
  bool mouseLook() const { return mouseLook_; }
  // While off (a panel covers the game) no drag looks: drags looking now
  // stop turning the view, and presses made meanwhile never start to.
  void SetLookAllowed(bool allowed);
  bool lookAllowed() const { return lookAllowed_; }
  // Needed to place touches the platform gives in 0..1 (SDL fingers).
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
  Vec2 screenSize() const { return screenSize_; }
  // Free touches look only when they start inside this rectangle
  // (the whole screen when empty).
  void SetLookArea(ScreenRect r) { lookArea_ = r; }
  // A touch starting where this returns true (over a UI widget) takes
  // neither a control nor the look.
  void SetPointerBlocker(std::function<bool(Vec2)> blocked) { blocker_ = std::move(blocked); }

  // ---- on-screen controls -------------------------------------------
  // A control added later lies on top of earlier ones. Names are unique;
  // adding an existing name replaces that control (cancelling its press).
  OnScreenButton& AddButton(const std::string& name, ScreenRect rect, const std::string& button);
  OnScreenStick& AddStick(const std::string& name, ScreenRect rect, const std::string& horizontalAxis = "Horizontal",
                          const std::string& verticalAxis = "Vertical");
  OnScreenButton* FindButton(const std::string& name) const;
  OnScreenStick* FindStick(const std::string& name) const;
  // A held control is cancelled in the next Input phase; the reference
  // stays valid until then.
  void RemoveControl(const std::string& name);

  // ---- feeding (queued until the next Input phase) -------------------
  void Feed(InputEvent e);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void MouseMove(Vec2 position, Vec2 delta);
  void MouseButtonDown(int button, Vec2 position);
  void MouseButtonUp(int button, Vec2 position);
  void TouchDown(PointerId id, Vec2 position);
  void TouchMove(PointerId id, Vec2 position);
  void TouchUp(PointerId id, Vec2 position);
  // Window focus lost: keys, mouse buttons and touches are let go, held
  // controls cancelled. Scripted holds stay.
  void ReleaseAll();
  // Keys, mouse, fingers, focus and window size; everything else is ignored.
  void FeedSdlEvent(const SDL_Event& e);

  // ---- scripted input ------------------------------------------------
  // Replaces any script still playing; times count from now.
  void Play(const ScriptedInput& script);
  bool scriptPlaying() const { return scriptNext_ < script_.size(); }

  // Applies queued and due scripted events; runs in the Input phase.
  void Update();

 private:
  struct ButtonState {
    std::set<std::string> holders;
    bool down = false, up = false, cancelled = false;
  };
  enum class OwnerKind { None, Control, Look };
  struct PointerOwner {
    OwnerKind kind = OwnerKind::None;
    OnScreenControl* control = nullptr;
  };

  void Apply(const InputEvent& e);
  // True when the pointer came down on a control (held by it or another)
  // or on a UI widget: the press is not the open view's.
  bool PointerDown(PointerId id, Vec2 pos);
  OwnerKind OwnerOf(PointerId id) const;
  void PointerMove(PointerId id, Vec2 pos, Vec2 delta);
  void PointerUp(PointerId id, Vec2 pos);
  void EndControl(OnScreenControl& c, bool cancelled);
  void Hold(const std::string& button, const std::string& source);
  void Let(const std::string& button, const std::string& source, bool cancelled);
  // Lets go of whatever `source` holds, whatever it is bound to now.
  void LetSource(const std::string& source, bool cancelled);
  void SweepControls();
  void ComputeAxes();
  OnScreenControl* HitControl(Vec2 p) const;
  void AddControl(std::unique_ptr<OnScreenControl> c);
  Touch* TouchOf(PointerId id);

  World& world_;
  World::SystemId system_ = 0;
  std::vector<InputEvent> queue_;

  std::unordered_map<std::string, ButtonState> buttons_;
  std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
  std::map<KeyCode, std::string> keyButtons_;
  std::multimap<KeyCode, std::pair<std::string, float>> keyAxes_;
  std::map<int, std::string> mouseButtons_;
  bool mouseHeld_[3] = {false, false, false};
  bool mouseDown_[3] = {false, false, false};
  bool mouseUp_[3] = {false, false, false};
  Vec2 mousePosition_{0, 0};
  bool touchBegan_ = false, touchEnded_ = false;

  std::vector<Touch> touches_;
  std::map<PointerId, PointerOwner> owners_;
  std::vector<std::unique_ptr<OnScreenControl>> controls_;

  std::unordered_map<std::string, float> axes_;
  std::map<std::string, float> heldAxes_;  // scripted holds
  Vec2 mouseLookDelta_{0, 0}, touchLookDelta_{0, 0};
  mutable std::set<std::string> warnedAxes_;

  float lookScale_ = 0.1f;
  bool mouseLook_ = true;
  bool lookAllowed_ = true;
  Vec2 screenSize_{1280, 720};
  ScreenRect lookArea_{};
  std::function<bool(Vec2)> blocker_;

  std::vector<ScriptedInput::Step> script_;
  size_t scriptNext_ = 0;
  double scriptStart_ = 0;
};

}  // namespace eng
