#pragma once
// Game time (scaled), unscaled time and real time of the current world.
#include <chrono>
#include <memory>

namespace eng {

// Real time, in seconds from an arbitrary origin. Tests inject a ManualClock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

class SteadyClock : public Clock {
 public:
  double Now() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

class ManualClock : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  int frameCount = 0;
  long long fixedStepCount = 0;
  bool inFixedStep = false;
  double realtimeOrigin = 0;
  // The most fixed steps run in one frame; the rest of a long hitch is dropped.
  int maxFixedStepsPerFrame = 50;
};

// Static reads of the current world's clocks, as game code expects them.
class Time {
 public:
  // In a fixed step this is the fixed step length.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  static float realtimeSinceStartup();
  static double realtimeAsDouble();
};

}  // namespace eng
