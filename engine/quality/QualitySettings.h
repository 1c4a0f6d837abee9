#pragma once
// Graphics quality levels by index and the target frame rate. The game sets
// a level (it uses 0, 2 and 4 of 0..5); the renderer reads the current
// preset each frame, so a change shows from the next frame on. Headless
// runs have no renderer, but every applied level and frame rate is kept in
// order so a run can be checked afterwards.
#include <array>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/World.h"

namespace eng {

enum class ShadowQuality { Off, Low, Medium, High };

struct QualityPreset {
  const char* name;
  float resolutionScale;  // of the window size, for the 3D scene (UI stays sharp)
  float drawDistance;     // camera far plane, metres
  bool fogEnabled;
  float fogStart;  // metres from the camera
  float fogEnd;    // fully fogged here; at or before the far plane, so the cut never shows
  ShadowQuality shadows;
};

class QualitySettings : public WorldService {
 public:
  static constexpr int kLevelCount = 6;
  static constexpr int kDefaultLevel = 2;
  static constexpr int kNoFrameRateCap = -1;

  explicit QualitySettings(World&) {}
  static QualitySettings& Of(World& world) { return world.Service<QualitySettings>(); }
  static QualitySettings& Current() { return Of(World::Current()); }

  static const std::array<QualityPreset, kLevelCount>& Presets();
  static bool IsValidLevel(int level) { return level >= 0 && level < kLevelCount; }

  int level() const { return level_; }
  const QualityPreset& preset() const { return Presets()[static_cast<size_t>(level_)]; }
  const char* levelName() const { return preset().name; }

  // A level outside 0..5 is refused with a warning and changes nothing.
  // OnLevelChanged is raised only when the level actually changes.
  bool SetLevel(int level);

  // Frames per second the frame loop aims for; 0 or below means no cap.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond);
  // Seconds per frame the loop aims for; 0 when there is no cap.
  double targetFramePeriod() const { return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0; }

  Event<int> OnLevelChanged;
  Event<int> OnTargetFrameRateChanged;

  // Every level and frame rate applied, in call order (repeats included).
  const std::vector<int>& appliedLevels() const { return appliedLevels_; }
  const std::vector<int>& appliedFrameRates() const { return appliedFrameRates_; }

 private:
  int level_ = kDefaultLevel;
  int targetFrameRate_ = kNoFrameRateCap;
  std::vector<int> appliedLevels_;
  std::vector<int> appliedFrameRates_;
};

}  // namespace eng
