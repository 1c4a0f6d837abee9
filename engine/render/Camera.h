#pragma once
// A perspective camera looking along its object's forward (-Z). Screen
// points are window points with the origin at the top-left corner and y
// down, as input, UI and overlays use them; z of a screen point is the
// distance in front of the camera along its view axis (negative behind it).
// The main camera is the enabled camera on an object tagged "MainCamera".
#include "engine/render/Ray.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

namespace eng {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.53f, 0.75f, 0.93f, 1};

  // The main camera of the current world, or null.
  static Camera* main();
  static Camera* MainOf(World& world);

  // The screen this camera draws to (the renderer's screen size).
  Vec2 screenSize() const;
  float aspect() const;
  int pixelWidth() const { return static_cast<int>(screenSize().x); }
  int pixelHeight() const { return static_cast<int>(screenSize().y); }

  // Field of view and clip planes kept sane: a broken value from content or
  // a tween must not produce a singular projection.
  float SafeFieldOfView() const;
  float SafeNear() const;
  float SafeFar() const;

  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;
  // With the far plane pulled in (draw distance), for drawing.
  Mat4 ProjectionWithFar(float far) const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Screen point (x, y) at distance z in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(Vec3 screen) const;
  Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3(screen, 0)); }

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(FieldList<Camera>& f);
};

}  // namespace eng
