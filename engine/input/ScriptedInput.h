#pragma once
// A timed list of input events for tests and headless runs. Times are
// seconds of unscaled time after Input::Play; an event is applied in the
// Input phase of the first frame at or after its time.
//
//   ScriptedInput s;
//   s.At(0).HoldAxis("Horizontal", 1).At(0.5).ReleaseAxis("Horizontal");
//   s.At(1).TouchDown(1, {900, 600}).At(1.2).TouchUp(1, {900, 600});
//   Input::Get().Play(s);
//
// From JSON: an array of {"t": seconds, "do": kind, ...}; kinds are
// "press"/"release" {"button"}, "hold"/"unhold" {"axis", "value"},
// "key_down"/"key_up" {"key": SDL keycode}, "mouse_move" {"delta": [x, y]},
// "touch_down"/"touch_move"/"touch_up" {"id", "at": [x, y]}.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/runtime/Content.h"

namespace eng {

class ScriptedInput {
 public:
  struct Step {
    double time = 0;
    InputEvent event;
  };

  // Later calls add events at this time.
  ScriptedInput& At(double seconds);

  ScriptedInput& Press(const std::string& button);
  ScriptedInput& Release(const std::string& button);
  ScriptedInput& HoldAxis(const std::string& axis, float value);
  ScriptedInput& ReleaseAxis(const std::string& axis);
  ScriptedInput& KeyDown(KeyCode key);
  ScriptedInput& KeyUp(KeyCode key);
  ScriptedInput& MouseMove(Vec2 delta);
  ScriptedInput& TouchDown(PointerId id, Vec2 at);
  ScriptedInput& TouchMove(PointerId id, Vec2 at);
  ScriptedInput& TouchUp(PointerId id, Vec2 at);
  ScriptedInput& Add(InputEvent e);

  // Steps in time order (events at one time keep the order they were added).
  std::vector<Step> SortedSteps() const;
  bool empty() const { return steps_.empty(); }

  // A malformed script gives nullopt and a message naming the entry.
  static std::optional<ScriptedInput> FromJson(const Json& j, std::string* error);

 private:
  double cursor_ = 0;
  std::vector<Step> steps_;
};

}  // namespace eng
