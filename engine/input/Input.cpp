/*
 * Turns raw key, mouse, touch and scripted events into per-frame state: held keys, touches,
 * virtual buttons and axes. Feeding only queues an event; Update, run in the world's Input phase,
 * clears last frame's edges, ends controls that can no longer be held, applies the queue and the
 * due script steps, then rebuilds the axes. A virtual button is a set of holder ids, so several
 * sources can hold it at once. Each pointer press is given an owner in owners_ (a control, the
 * look, or nothing), and later motion and release follow that owner instead of whatever lies under
 * the pointer.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "engine/runtime/Log.h"

namespace eng {

namespace {

// Holder ids of the sources that can hold a virtual button.
std::string KeySource(KeyCode k) { return "key:" + std::to_string(k); }
// The prefixes keep sources with equal numbers apart: key 1 is "key:1" and mouse button 1 is
// "mouse:1", so releasing one never drops the other's hold.
std::string MouseSource(int b) { return "mouse:" + std::to_string(b); }
std::string ControlSource(const std::string& control) { return "control:" + control; }
const std::string kScriptSource = "script";

// Guards each index into the three-element mouse arrays; callers ignore any other button number.
bool ValidMouseButton(int b) { return b >= 0 && b < 3; }

}  // namespace

Input::Input(World& world) : world_(world) {
  // Desktop movement keys.
  BindKeyToAxis(SDLK_d, "Horizontal", 1);
  BindKeyToAxis(SDLK_a, "Horizontal", -1);
  BindKeyToAxis(SDLK_RIGHT, "Horizontal", 1);
  BindKeyToAxis(SDLK_LEFT, "Horizontal", -1);
  BindKeyToAxis(SDLK_w, "Vertical", 1);
  BindKeyToAxis(SDLK_s, "Vertical", -1);
  BindKeyToAxis(SDLK_UP, "Vertical", 1);
  BindKeyToAxis(SDLK_DOWN, "Vertical", -1);
  BindKey(SDLK_SPACE, "Jump");
  // Makes the look axes known before the first Update, so an early GetAxis returns 0 without a
  // warning.
  for (const char* a : {"Horizontal", "Vertical", "Look X", "Look Y"}) axes_[a] = 0;
  system_ = world_.AddSystem(Phase::Input, 0, "input", [this] { Update(); });
}

// The system's callback captures this, so it must be gone before the object is.
Input::~Input() { world_.RemoveSystem(system_); }

Input& Input::Get() { return World::Current().Service<Input>(); }

// ---- reads ------------------------------------------------------------

float Input::GetAxis(const std::string& name) const {
  auto it = axes_.find(name);
  if (it != axes_.end()) return it->second;
  // insert reports true only for a name not seen before, which limits the warning to one per axis
  // name.
  if (warnedAxes_.insert(name).second) Log::Warning("Input axis '" + name + "' is not set up");
  return 0;
}

// Held means at least one holder right now. The edge flags below last until the next Update
// instead, so a press and release within one frame give down and up both true while this is false.
bool Input::GetButton(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && !it->second.holders.empty();
}
bool Input::GetButtonDown(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}
bool Input::GetButtonUp(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}
// Set instead of the up flag when the last holder was cancelled, so a caller can tell a real
// release from a lost one.
bool Input::GetButtonCancelled(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.cancelled;
}

bool Input::GetMouseButton(int b) const {
  if (!ValidMouseButton(b)) return false;
  // Any finger still on the screen counts as the left mouse button, so code that reads only the
  // mouse also works with touch.
  if (b == 0 && std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
      }))
    return true;
  return mouseHeld_[b];
}
bool Input::GetMouseButtonDown(int b) const {
  if (!ValidMouseButton(b)) return false;
  return mouseDown_[b] || (b == 0 && touchBegan_);
}
bool Input::GetMouseButtonUp(int b) const {
  if (!ValidMouseButton(b)) return false;
  return mouseUp_[b] || (b == 0 && touchEnded_);
}

// Also finds touches that ended or were cancelled this frame, as they stay listed until the next
// Update. The pointer is into touches_, so don't keep it across frames.
const Touch* Input::FindTouch(PointerId id) const {
  for (const Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}
// Finds live touches only, so an id that goes up and down again within one frame gets a fresh
// entry instead of reviving the ended one.
Touch* Input::TouchOf(PointerId id) {
  for (Touch& t : touches_)
    if (t.id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

// ---- settings ---------------------------------------------------------

void Input::BindKey(KeyCode key, const std::string& button) { keyButtons_[key] = button; }
void Input::BindMouseButton(int mouseButton, const std::string& button) {
  if (ValidMouseButton(mouseButton)) mouseButtons_[mouseButton] = button;
}
void Input::BindKeyToAxis(KeyCode key, const std::string& axis, float value) {
  keyAxes_.insert({key, {axis, value}});
  axes_.try_emplace(axis, 0.0f);
}
// A virtual button the key already holds stays held until the key goes up, since KeyUp releases by
// holder id. An axis loses the key's share at the next ComputeAxes.
void Input::UnbindKey(KeyCode key) {
  keyButtons_.erase(key);
  keyAxes_.erase(key);
}

// ---- controls ---------------------------------------------------------

void OnScreenControl::SetVisible(bool v) {
  // Only marks the press; the next SweepControls cancels it. Showing the control again before then
  // doesn't take the cancel back.
  if (!v && held_) cancelPending_ = true;
  visible_ = v;
}
void OnScreenControl::SetInteractable(bool v) {
  if (!v && held_) cancelPending_ = true;
  interactable_ = v;
}

// Maps a screen point to a stick value, up being positive. With centre (100, 100) and radius 50,
// (100, 75) gives (0, 0.5). The far corner (200, 0) gives (2, 2), then (1, 1), then about (0.71,
// 0.71) on the unit circle.
Vec2 OnScreenStick::ValueAt(Vec2 p) const {
  float r = radius();
  if (r <= 0) return {0, 0};
  Vec2 c = rect().center();
  Vec2 v{(p.x - c.x) / r, (c.y - p.y) / r};
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {0, 0};
  // Scale by the larger component first so far-off points cannot overflow.
  float m = std::max(std::fabs(v.x), std::fabs(v.y));
  if (m > 1) v /= m;
  float len = glm::length(v);
  if (len > 1) v /= len;
  // Snapping comes after the length limit, so a full diagonal becomes (1, 1), which is longer than
  // 1.
  if (snap_) v = {Mathf::Round(v.x), Mathf::Round(v.y)};
  return v;
}

void Input::AddControl(std::unique_ptr<OnScreenControl> c) {
  // Names are unique among live controls: a new one replaces its namesake. The old one stays in
  // the list, marked removed, until the next sweep, and lookups skip it.
  RemoveControl(c->name());
  if (auto* s = dynamic_cast<OnScreenStick*>(c.get())) {
    axes_.try_emplace(s->horizontalAxis(), 0.0f);
    axes_.try_emplace(s->verticalAxis(), 0.0f);
  }
  controls_.push_back(std::move(c));
}

OnScreenButton& Input::AddButton(const std::string& name, ScreenRect rect, const std::string& button) {
  auto c = std::make_unique<OnScreenButton>(name, rect, button);
  // The control lives on the heap, so the reference survives growth of controls_. It ends when a
  // sweep destroys the control after its removal or replacement.
  OnScreenButton& ref = *c;
  AddControl(std::move(c));
  return ref;
}

OnScreenStick& Input::AddStick(const std::string& name, ScreenRect rect, const std::string& horizontalAxis,
                               const std::string& verticalAxis) {
  auto c = std::make_unique<OnScreenStick>(name, rect, horizontalAxis, verticalAxis);
  OnScreenStick& ref = *c;
  AddControl(std::move(c));
  return ref;
}

OnScreenButton* Input::FindButton(const std::string& name) const {
  for (auto& c : controls_)
    if (!c->removed_ && c->name() == name)
      if (auto* b = dynamic_cast<OnScreenButton*>(c.get())) return b;
  return nullptr;
}
OnScreenStick* Input::FindStick(const std::string& name) const {
  for (auto& c : controls_)
    if (!c->removed_ && c->name() == name)
      if (auto* s = dynamic_cast<OnScreenStick*>(c.get())) return s;
  return nullptr;
}

void Input::RemoveControl(const std::string& name) {
  for (auto& c : controls_)
    if (!c->removed_ && c->name() == name) {
      // Marks without erasing, because a control's own callback may call this while the control is
      // in use and owners_ may still point to it.
      c->removed_ = true;
      if (c->held_) c->cancelPending_ = true;
    }
}

OnScreenControl* Input::HitControl(Vec2 p) const {
  // Walks backwards so that, where controls overlap, the one added last takes the press.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    OnScreenControl* c = it->get();
    if (!c->removed_ && c->usable() && c->rect().Contains(p)) return c;
  }
  return nullptr;
}

// Ends a press of a control: the release or cancel goes to the control that
// took the press, wherever the pointer is now.
void Input::EndControl(OnScreenControl& c, bool cancelled) {
  if (!c.held_) return;
  // Cleared before any callback runs, so a nested call for the same control returns at the check
  // above and the press ends only once.
  c.held_ = false;
  c.cancelPending_ = false;
  // Any pointer that owned the control now owns nothing, even if still down. Without this, owners_
  // could keep a pointer to a control that the sweep destroys.
  for (auto& [id, owner] : owners_)
    if (owner.control == &c) owner = PointerOwner{};
  // The virtual button is released before the events fire, so callbacks already see its new state.
  if (auto* b = dynamic_cast<OnScreenButton*>(&c)) Let(b->button(), ControlSource(c.name()), cancelled);
  if (auto* s = dynamic_cast<OnScreenStick*>(&c)) s->value_ = {0, 0};
  if (cancelled)
    c.OnCancel.Invoke();
  else
    c.OnRelease.Invoke();
}

void Input::SweepControls() {
  // Held controls are ended before the erase below, so their button is let go and OnCancel fires
  // while the control still exists.
  for (auto& c : controls_)
    if (c->held_ && (c->cancelPending_ || c->removed_ || !c->usable())) EndControl(*c, true);
  std::erase_if(controls_, [](const std::unique_ptr<OnScreenControl>& c) { return c->removed_; });
}

// ---- virtual buttons --------------------------------------------------

void Input::Hold(const std::string& button, const std::string& source) {
  // Only the first holder raises the down edge. If a key and an on-screen button both hold "Jump",
  // there is one down, and one up when the second of them lets go.
  ButtonState& b = buttons_[button];
  bool was = !b.holders.empty();
  b.holders.insert(source);
  if (!was) b.down = true;
}

void Input::Let(const std::string& button, const std::string& source, bool cancelled) {
  auto it = buttons_.find(button);
  // A release from a source that holds nothing is ignored, so stray or repeated releases raise no
  // edge.
  if (it == buttons_.end() || it->second.holders.erase(source) == 0) return;
  if (!it->second.holders.empty()) return;
  (cancelled ? it->second.cancelled : it->second.up) = true;
}

void Input::LetSource(const std::string& source, bool cancelled) {
  // Searches by holder, not by the current binding, so a source lets go of what it really pressed.
  std::vector<std::string> held;
  for (auto& [name, b] : buttons_)
    if (b.holders.count(source)) held.push_back(name);
  for (const std::string& name : held) Let(name, source, cancelled);
}

// ---- feeding ----------------------------------------------------------

void Input::Feed(InputEvent e) { queue_.push_back(std::move(e)); }

void Input::KeyDown(KeyCode key) { Feed({.type = InputEventType::KeyDown, .key = key}); }
void Input::KeyUp(KeyCode key) { Feed({.type = InputEventType::KeyUp, .key = key}); }
void Input::MouseMove(Vec2 position, Vec2 delta) {
  Feed({.type = InputEventType::MouseMove, .position = position, .delta = delta});
}
void Input::MouseButtonDown(int button, Vec2 position) {
  Feed({.type = InputEventType::MouseDown, .mouseButton = button, .position = position});
}
void Input::MouseButtonUp(int button, Vec2 position) {
  Feed({.type = InputEventType::MouseUp, .mouseButton = button, .position = position});
}
void Input::TouchDown(PointerId id, Vec2 position) {
  Feed({.type = InputEventType::TouchDown, .pointer = id, .position = position});
}
void Input::TouchMove(PointerId id, Vec2 position) {
  Feed({.type = InputEventType::TouchMove, .pointer = id, .position = position});
}
void Input::TouchUp(PointerId id, Vec2 position) {
  Feed({.type = InputEventType::TouchUp, .pointer = id, .position = position});
}
void Input::ReleaseAll() { Feed({.type = InputEventType::ReleaseAll}); }

void Input::Play(const ScriptedInput& script) {
  // Replaces any script still playing. The steps must be in time order because Update walks them
  // with a single index. Their times count from this call, in unscaled time.
  script_ = script.SortedSteps();
  scriptNext_ = 0;
  scriptStart_ = world_.time().unscaledTime;
}

// ---- pointers ---------------------------------------------------------

bool Input::PointerDown(PointerId id, Vec2 pos) {
  // Decides who owns the press, in the order control, blocker, look. Returns true when a control
  // or the blocker took it, which makes MouseDown skip its button binding.
  PointerOwner& owner = owners_[id];
  owner = PointerOwner{};
  OnScreenControl* c = HitControl(pos);
  if (c && !c->held_) {
    owner = {OwnerKind::Control, c};
    // State is set before OnPress fires, so the callback sees the control held and its button
    // down.
    c->held_ = true;
    c->cancelPending_ = false;
    c->pointer_ = id;
    if (auto* b = dynamic_cast<OnScreenButton*>(c)) Hold(b->button(), ControlSource(c->name()));
    if (auto* s = dynamic_cast<OnScreenStick*>(c)) s->value_ = s->ValueAt(pos);
    c->OnPress.Invoke();
    return true;
  }
  // A control already held by another pointer keeps it; this one owns nothing.
  if (c) return true;
  if (blocker_ && blocker_(pos)) return true;
  if (!lookAllowed_ || (id == kMousePointer && !mouseLook_)) return false;
  // One pointer looks at a time; a second finger on the open view gets no owner. This pointer's
  // own entry was reset above, so it can't block itself.
  bool lookFree =
      std::none_of(owners_.begin(), owners_.end(), [](const auto& kv) { return kv.second.kind == OwnerKind::Look; });
  // A look area without width or height means the whole screen.
  bool inArea = (lookArea_.w <= 0 || lookArea_.h <= 0) || lookArea_.Contains(pos);
  if (lookFree && inArea) owner.kind = OwnerKind::Look;
  // A press that starts a look still returns false, so the same mouse press can also hold its
  // bound button.
  return false;
}

Input::OwnerKind Input::OwnerOf(PointerId id) const {
  auto it = owners_.find(id);
  return it == owners_.end() ? OwnerKind::None : it->second.kind;
}

void Input::SetLookAllowed(bool allowed) {
  lookAllowed_ = allowed;
  if (allowed) return;
  // The drag goes on but no longer looks, also once looking is allowed again.
  for (auto& [id, owner] : owners_)
    if (owner.kind == OwnerKind::Look) owner.kind = OwnerKind::None;
}

void Input::PointerMove(PointerId id, Vec2 pos, Vec2 delta) {
  auto it = owners_.find(id);
  if (it == owners_.end()) return;
  PointerOwner& owner = it->second;
  if (owner.kind == OwnerKind::Control) {
    if (auto* s = dynamic_cast<OnScreenStick*>(owner.control)) s->value_ = s->ValueAt(pos);
  } else if (owner.kind == OwnerKind::Look) {
    touchLookDelta_ += delta;
  }
}

void Input::PointerUp(PointerId id, Vec2 pos) {
  auto it = owners_.find(id);
  if (it == owners_.end()) return;
  PointerOwner owner = it->second;
  // Erased before EndControl, whose callbacks may change owners_; the copy above keeps the owner
  // usable.
  owners_.erase(it);
  if (owner.kind == OwnerKind::Control && owner.control->held_ && owner.control->pointer_ == id) {
    if (auto* s = dynamic_cast<OnScreenStick*>(owner.control)) s->value_ = s->ValueAt(pos);
    EndControl(*owner.control, false);
  }
}

// ---- the frame --------------------------------------------------------

void Input::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::KeyDown:
      if (!keysHeld_.insert(e.key).second) break;  // repeat
      keysDown_.insert(e.key);
      if (auto b = keyButtons_.find(e.key); b != keyButtons_.end()) Hold(b->second, KeySource(e.key));
      break;
    case InputEventType::KeyUp:
      // Skips an up without a matching down, such as the real key release that arrives after
      // ReleaseAll already let the key go.
      if (keysHeld_.erase(e.key) == 0) break;
      keysUp_.insert(e.key);
      LetSource(KeySource(e.key), false);  // even if rebound while held
      break;
    case InputEventType::MouseMove:
      mousePosition_ = e.relative ? mousePosition_ + e.delta : e.position;
      // Only the press's owner hears the motion: a stick it holds, or the
      // look when it went down on the open view. A free pointer is inert.
      if (mouseHeld_[0]) {
        if (OwnerOf(kMousePointer) == OwnerKind::Look)
          mouseLookDelta_ += e.delta;
        else
          PointerMove(kMousePointer, mousePosition_, e.delta);
      }
      break;
    case InputEventType::MouseDown: {
      int b = e.mouseButton;
      if (!ValidMouseButton(b) || mouseHeld_[b]) break;
      mousePosition_ = e.position;
      mouseHeld_[b] = mouseDown_[b] = true;
      // A press on a control or a widget is not a press of the binding.
      if (b == 0 && PointerDown(kMousePointer, e.position)) break;
      if (auto m = mouseButtons_.find(b); m != mouseButtons_.end()) Hold(m->second, MouseSource(b));
      break;
    }
    case InputEventType::MouseUp: {
      int b = e.mouseButton;
      if (!ValidMouseButton(b) || !mouseHeld_[b]) break;
      mousePosition_ = e.position;
      mouseHeld_[b] = false;
      mouseUp_[b] = true;
      if (b == 0) PointerUp(kMousePointer, e.position);
      LetSource(MouseSource(b), false);
      break;
    }
    case InputEventType::TouchDown: {
      // The mouse's id is reserved: a touch using it would overwrite the mouse's entry in owners_.
      if (e.pointer == kMousePointer) break;
      if (TouchOf(e.pointer)) {  // a second down without an up: treat as a move
        Apply({.type = InputEventType::TouchMove, .pointer = e.pointer, .position = e.position});
        break;
      }
      touches_.push_back({e.pointer, e.position, {0, 0}, TouchPhase::Began});
      touchBegan_ = true;
      PointerDown(e.pointer, e.position);
      break;
    }
    case InputEventType::TouchMove: {
      Touch* t = TouchOf(e.pointer);
      if (!t) break;
      Vec2 d = e.position - t->position;
      // Adds up all moves within the frame: 100 to 110 to 130 gives a delta of 30.
      t->delta += d;
      t->position = e.position;
      // A touch that began this frame stays Began even if it also moves, so readers don't miss its
      // start.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      PointerMove(e.pointer, e.position, d);
      break;
    }
    case InputEventType::TouchUp: {
      Touch* t = TouchOf(e.pointer);
      if (!t) break;
      t->delta += e.position - t->position;
      t->position = e.position;
      t->phase = TouchPhase::Ended;
      touchEnded_ = true;
      PointerUp(e.pointer, e.position);
      break;
    }
    case InputEventType::ButtonDown:
      Hold(e.name, kScriptSource);
      break;
    case InputEventType::ButtonUp:
      Let(e.name, kScriptSource, false);
      break;
    case InputEventType::AxisHold:
      // The value persists from frame to frame until AxisRelease; ReleaseAll leaves it, and
      // buttons held by kScriptSource, in place.
      heldAxes_[e.name] = e.value;
      axes_.try_emplace(e.name, 0.0f);
      break;
    case InputEventType::AxisRelease:
      heldAxes_.erase(e.name);
      break;
    case InputEventType::ReleaseAll: {
      // Whatever was held is cancelled: with focus gone there is no real release.
      for (auto& c : controls_)
        if (c->held_) EndControl(*c, true);
      // Pointers still down own nothing from here on, so their later motion neither looks nor
      // moves a stick until a new press.
      owners_.clear();
      // Loops over a copy because the body erases from keysHeld_.
      for (KeyCode k : std::vector<KeyCode>(keysHeld_.begin(), keysHeld_.end())) {
        keysHeld_.erase(k);
        keysUp_.insert(k);
        LetSource(KeySource(k), true);
      }
      for (int b = 0; b < 3; ++b)
        if (mouseHeld_[b]) {
          mouseHeld_[b] = false;
          mouseUp_[b] = true;
          LetSource(MouseSource(b), true);
        }
      for (Touch& t : touches_)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
      break;
    }
  }
}

void Input::ComputeAxes() {
  // Axes are summed afresh each frame from keys, held sticks and held values. Opposite keys cancel
  // out, and a key's 1 plus a stick's 0.6 is clamped to 1.
  for (auto& [name, v] : axes_) v = 0;
  for (KeyCode k : keysHeld_) {
    auto [lo, hi] = keyAxes_.equal_range(k);
    for (auto it = lo; it != hi; ++it) axes_[it->second.first] += it->second.second;
  }
  for (auto& c : controls_)
    if (auto* s = dynamic_cast<OnScreenStick*>(c.get()); s && s->held_) {
      axes_[s->horizontalAxis()] += s->value_.x;
      axes_[s->verticalAxis()] += s->value_.y;
    }
  for (auto& [name, v] : heldAxes_) axes_[name] += v;
  for (auto& [name, v] : axes_)
    if (name != "Look X" && name != "Look Y") v = Mathf::Clamp(v, -1.0f, 1.0f);
  // Screen y grows downwards; looking up is positive.
  Vec2 look = (mouseLookDelta_ + touchLookDelta_) * lookScale_;
  // Look values are this frame's motion, not a stick position, and so are left unclamped. With a
  // scale of 0.1, a drag of 10 right and 4 up is (10, -4) and adds 1 to "Look X" and 0.4 to "Look
  // Y".
  axes_["Look X"] += look.x;
  axes_["Look Y"] -= look.y;
}

void Input::Update() {
  for (auto& [name, b] : buttons_) b.down = b.up = b.cancelled = false;
  keysDown_.clear();
  keysUp_.clear();
  for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
  touchBegan_ = touchEnded_ = false;
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {0, 0};
  }
  mouseLookDelta_ = touchLookDelta_ = {0, 0};

  // Must follow the clearing above: cancels raised here set button flags that have to last through
  // this frame.
  SweepControls();

  // Callbacks run while applying may feed more; that waits for the next frame.
  std::vector<InputEvent> events;
  events.swap(queue_);
  // The small margin keeps rounding from pushing a step that is due now into the next frame.
  double now = world_.time().unscaledTime - scriptStart_ + 1e-6;
  while (scriptNext_ < script_.size() && script_[scriptNext_].time <= now)
    events.push_back(script_[scriptNext_++].event);
  for (const InputEvent& e : events) Apply(e);

  // Comes last so the axes include everything applied this frame.
  ComputeAxes();
}

}  // namespace eng
