/*
 * Static getters that look up the current world on every call and read its TimeState, so a world
 * must be current before any of them runs.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/World.h"

namespace eng {

float Time::deltaTime() {
  const TimeState& t = World::Current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
float Time::time() {
  const TimeState& t = World::Current().time();
  // Inside a fixed step the fixed clock answers, matching the step length deltaTime() then
  // returns.
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
double Time::timeAsDouble() { return World::Current().time().time; }
float Time::unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(World::Current().time().fixedTime); }
float Time::timeScale() { return World::Current().time().timeScale; }
// A negative scale is stored as 0, so -1 stops scaled time instead of running it backwards.
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return World::Current().time().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeAsDouble()); }
double Time::realtimeAsDouble() {
  World& w = World::Current();
  return w.realtime() - w.time().realtimeOrigin;
}

}  // namespace eng
