#pragma once
// What the graphics quality level buys: the renderer reads these each frame.
namespace eng {

struct QualityPreset;

struct RenderSettings {
  // The 3D scene is drawn at this fraction of the window size and stretched
  // up; the UI stays sharp. Clamped to 0.25..1 when used.
  float resolutionScale = 1.0f;
  // Nothing farther than this from the camera is drawn (and the camera's far
  // plane is pulled in to it).
  float drawDistance = 300.0f;
  bool fog = true;
  // The fog range; 0 keeps the scene's own. The end never lies beyond the
  // draw distance, so objects fade out before they are culled.
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
  // 0 none, 1 soft blobs under models, 2 a 1024 sun shadow map, 3 a 2048 one.
  int shadowQuality = 1;

  static RenderSettings FromPreset(const QualityPreset& preset);
};

}  // namespace eng
