/*
 * Builds a list of timed input events, through chained calls or from a JSON array, and hands it
 * out in time order. At moves a cursor and each event added afterwards is stamped with it, so one
 * time covers the calls that follow until the next At. The JSON reader goes through the same
 * chained calls, so both routes store the same kind of steps. Steps are kept in the order they
 * were added; sorting happens on a copy.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Times are absolute, not added to the previous one: At(1) followed by At(0.5) puts the next
// events at 0.5. Negative, infinite and NaN times become 0, which also keeps NaN out of the
// comparison in SortedSteps.
ScriptedInput& ScriptedInput::At(double seconds) {
  cursor_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}

ScriptedInput& ScriptedInput::Add(InputEvent e) {
  steps_.push_back({cursor_, std::move(e)});
  return *this;
}

ScriptedInput& ScriptedInput::Press(const std::string& button) {
  return Add({.type = InputEventType::ButtonDown, .name = button});
}
ScriptedInput& ScriptedInput::Release(const std::string& button) {
  return Add({.type = InputEventType::ButtonUp, .name = button});
}
ScriptedInput& ScriptedInput::HoldAxis(const std::string& axis, float value) {
  return Add({.type = InputEventType::AxisHold, .name = axis, .value = value});
}
ScriptedInput& ScriptedInput::ReleaseAxis(const std::string& axis) {
  return Add({.type = InputEventType::AxisRelease, .name = axis});
}
ScriptedInput& ScriptedInput::KeyDown(KeyCode key) { return Add({.type = InputEventType::KeyDown, .key = key}); }
ScriptedInput& ScriptedInput::KeyUp(KeyCode key) { return Add({.type = InputEventType::KeyUp, .key = key}); }
// A script gives only the motion, so position stays at its default and the relative flag marks it
// as not to be taken literally.
ScriptedInput& ScriptedInput::MouseMove(Vec2 delta) {
  return Add({.type = InputEventType::MouseMove, .delta = delta, .relative = true});
}
ScriptedInput& ScriptedInput::TouchDown(PointerId id, Vec2 at) {
  return Add({.type = InputEventType::TouchDown, .pointer = id, .position = at});
}
ScriptedInput& ScriptedInput::TouchMove(PointerId id, Vec2 at) {
  return Add({.type = InputEventType::TouchMove, .pointer = id, .position = at});
}
ScriptedInput& ScriptedInput::TouchUp(PointerId id, Vec2 at) {
  return Add({.type = InputEventType::TouchUp, .pointer = id, .position = at});
}

std::vector<ScriptedInput::Step> ScriptedInput::SortedSteps() const {
  std::vector<Step> out = steps_;
  // Stability matters: a Press and a Release both added at 0.5 could otherwise swap and leave the
  // button held.
  std::stable_sort(out.begin(), out.end(), [](const Step& a, const Step& b) { return a.time < b.time; });
  return out;
}

namespace {

// The finite test runs after narrowing to float, so a number too large for float is refused as
// well. On that failure `out` has already been overwritten.
bool ReadVec2(const Json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

// An empty string fails like a missing key, and `out` is untouched on failure.
bool ReadString(const Json& entry, const char* key, std::string& out) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

// The first bad entry ends the parse and drops the steps gathered so far. `error` may be null and
// is written only on failure; entry numbers count from 0.
std::optional<ScriptedInput> ScriptedInput::FromJson(const Json& j, std::string* error) {
  auto fail = [&](size_t i, const std::string& what) -> std::optional<ScriptedInput> {
    if (error) *error = "input script entry " + std::to_string(i) + ": " + what;
    return std::nullopt;
  };
  if (!j.is_array()) {
    if (error) *error = "input script: expected an array of entries";
    return std::nullopt;
  }
  ScriptedInput s;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    if (!e.is_object()) return fail(i, "expected an object");
    auto t = e.find("t");
    // The type test has to come before get, which throws on a value that is not a number.
    if (t == e.end() || !t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0)
      return fail(i, "'t' must be a number of seconds, 0 or more");
    std::string kind;
    if (!ReadString(e, "do", kind)) return fail(i, "'do' must name what happens");
    // Each entry carries its own time, so entries need not be listed in time order.
    s.At(t->get<double>());

    std::string name;
    Vec2 v{0, 0};
    if (kind == "press" || kind == "release") {
      if (!ReadString(e, "button", name)) return fail(i, "'button' must be a button name");
      kind == "press" ? s.Press(name) : s.Release(name);
    } else if (kind == "hold" || kind == "unhold") {
      if (!ReadString(e, "axis", name)) return fail(i, "'axis' must be an axis name");
      if (kind == "unhold") {
        s.ReleaseAxis(name);
        continue;
      }
      auto val = e.find("value");
      if (val == e.end() || !val->is_number() || !std::isfinite(val->get<float>()))
        return fail(i, "'value' must be a number");
      s.HoldAxis(name, val->get<float>());
    } else if (kind == "key_down" || kind == "key_up") {
      auto key = e.find("key");
      if (key == e.end() || !key->is_number_integer()) return fail(i, "'key' must be a key code");
      kind == "key_down" ? s.KeyDown(key->get<int>()) : s.KeyUp(key->get<int>());
    } else if (kind == "mouse_move") {
      auto d = e.find("delta");
      if (d == e.end() || !ReadVec2(*d, v)) return fail(i, "'delta' must be [x, y]");
      s.MouseMove(v);
    } else if (kind == "touch_down" || kind == "touch_move" || kind == "touch_up") {
      auto id = e.find("id");
      // Refusing negative ids keeps a scripted touch from sharing kMousePointer, which is -1.
      if (id == e.end() || !id->is_number_integer() || id->get<long long>() < 0)
        return fail(i, "'id' must be a touch number, 0 or more");
      auto at = e.find("at");
      if (at == e.end() || !ReadVec2(*at, v)) return fail(i, "'at' must be [x, y]");
      PointerId pid = id->get<long long>();
      if (kind == "touch_down")
        s.TouchDown(pid, v);
      else if (kind == "touch_move")
        s.TouchMove(pid, v);
      else
        s.TouchUp(pid, v);
    } else {
      // A misspelt kind fails the whole script instead of silently skipping the entry.
      return fail(i, "unknown 'do' value '" + kind + "'");
    }
  }
  return s;
}

}  // namespace eng
