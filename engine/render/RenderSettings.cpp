/*
 * Copies a quality preset into the plain settings the renderer reads, turning the shadow level
 * into a number from 0 to 3.
 */
#include "engine/render/RenderSettings.h"

#include "engine/quality/QualitySettings.h"

namespace eng {

RenderSettings RenderSettings::FromPreset(const QualityPreset& p) {
  RenderSettings s;
  s.resolutionScale = p.resolutionScale;
  s.drawDistance = p.drawDistance;
  s.fog = p.fogEnabled;
  s.fogStart = p.fogStart;
  s.fogEnd = p.fogEnd;
  // A value outside these cases would leave the default of 1.
  switch (p.shadows) {
    case ShadowQuality::Off:
      s.shadowQuality = 0;
      break;
    case ShadowQuality::Low:
      s.shadowQuality = 1;
      break;
    case ShadowQuality::Medium:
      s.shadowQuality = 2;
      break;
    case ShadowQuality::High:
      s.shadowQuality = 3;
      break;
  }
  return s;
}

}  // namespace eng
