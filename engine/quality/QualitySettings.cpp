/*
 * Holds the table of quality presets and switches the current level and frame rate cap. Each
 * setter records an accepted request, stops if the value is already current, and otherwise stores
 * it before invoking its event, so listeners that read the setting see the new value.
 */
#include "engine/quality/QualitySettings.h"

#include "engine/runtime/Log.h"

namespace eng {

const std::array<QualityPreset, QualitySettings::kLevelCount>& QualitySettings::Presets() {
  // Lower levels pull the far plane in and hide it behind fog; only the top
  // level sees far enough to drop the fog.
  static const std::array<QualityPreset, kLevelCount> presets{{
      {"Very Low", 0.50f, 60.0f, true, 20.0f, 60.0f, ShadowQuality::Off},
      {"Low", 0.67f, 90.0f, true, 30.0f, 90.0f, ShadowQuality::Off},
      {"Medium", 0.75f, 140.0f, true, 50.0f, 140.0f, ShadowQuality::Low},
      {"High", 0.85f, 200.0f, true, 80.0f, 200.0f, ShadowQuality::Medium},
      {"Very High", 1.00f, 300.0f, true, 120.0f, 300.0f, ShadowQuality::High},
      {"Ultra", 1.00f, 500.0f, false, 200.0f, 500.0f, ShadowQuality::High},
  }};
  return presets;
}

bool QualitySettings::SetLevel(int level) {
  if (!IsValidLevel(level)) {
    Log::Warning("Quality level " + std::to_string(level) + " does not exist (0.." + std::to_string(kLevelCount - 1) +
                 "); keeping level " + std::to_string(level_));
    return false;
  }
  // Repeated requests for the current level are recorded too and count as success; only a level
  // out of range returns false.
  appliedLevels_.push_back(level);
  if (level == level_) return true;
  level_ = level;
  OnLevelChanged.Invoke(level);
  return true;
}

void QualitySettings::SetTargetFrameRate(int framesPerSecond) {
  // Zero and all negative values become the same constant, so 0 followed by -1 raises no second
  // event.
  int fps = framesPerSecond > 0 ? framesPerSecond : kNoFrameRateCap;
  appliedFrameRates_.push_back(fps);
  if (fps == targetFrameRate_) return;
  targetFrameRate_ = fps;
  OnTargetFrameRateChanged.Invoke(fps);
}

}  // namespace eng
