/*
 * Turns a camera's pose and lens values into view and projection matrices, and maps points between
 * world and window with them. The projection goes through the Safe getters, so a bad field value
 * is replaced at use while the field itself stays as set. Cameras register with the world's
 * Renderer while enabled, and the main camera is looked up in that list.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace eng {

Camera* Camera::main() {
  World* w = World::TryCurrent();
  return w ? MainOf(*w) : nullptr;
}

Camera* Camera::MainOf(World& world) {
  Renderer* r = world.FindService<Renderer>();
  if (!r) return nullptr;
  // With several enabled cameras tagged MainCamera, the first in the renderer's list wins.
  for (Camera* c : r->cameras())
    if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

Vec2 Camera::screenSize() const {
  // Without a game object or a renderer, 1280 x 720 stands in, so aspect() still gives 16:9.
  Renderer* r = gameObject() ? world().FindService<Renderer>() : nullptr;
  return r ? r->screenSize() : Vec2(1280, 720);
}

float Camera::aspect() const {
  Vec2 s = screenSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::SafeFieldOfView() const {
  if (!std::isfinite(fieldOfView)) return 60;
  return Mathf::Clamp(fieldOfView, 1.0f, 179.0f);
}
float Camera::SafeNear() const {
  if (!std::isfinite(nearClipPlane) || nearClipPlane < 0.01f) return 0.01f;
  return nearClipPlane;
}
float Camera::SafeFar() const {
  float n = SafeNear();
  // The far plane must lie beyond the near one or the projection divides by zero: near 0.3 with
  // far 0.2 gives 0.3 * 2 + 1 = 1.6.
  if (!std::isfinite(farClipPlane) || farClipPlane <= n * 1.001f) return n * 2 + 1;
  return farClipPlane;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Built from position and rotation alone, so scale on the object does not distort the view.
  Mat4 camToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix() const { return ProjectionWithFar(SafeFar()); }

Mat4 Camera::ProjectionWithFar(float far) const {
  float n = SafeNear();
  // Written as a negated test so that NaN is replaced as well.
  if (!(far > n * 1.001f)) far = n * 2 + 1;
  return glm::perspective(SafeFieldOfView() * Mathf::Deg2Rad, aspect(), n, far);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
  Vec4 clip = projectionMatrix() * view;
  Vec2 s = screenSize();
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // Maps -1..1 to pixels with y flipped: at 1280 x 720, clip (0, 0) lands on (640, 360) and clip y
  // = 1 on row 0.
  return Vec3((clip.x / w * 0.5f + 0.5f) * s.x, (0.5f - clip.y / w * 0.5f) * s.y, -view.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Ray ray = ScreenPointToRay(Vec2(screen));
  // The ray starts on the near plane; step along it until the view depth is z.
  Vec3 fwd = transform().forward();
  float along = glm::dot(ray.direction, fwd);
  Vec3 eye = transform().position();
  // Stretches the ray to advance one unit of depth per step: 60 degrees off axis, along is 0.5 and
  // the length becomes 2.
  Vec3 onAxis = ray.direction / (along > 1e-6f ? along : 1e-6f);
  return eye + onAxis * screen.z;
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  Vec2 s = screenSize();
  Vec2 ndc(screen.x / s.x * 2 - 1, 1 - screen.y / s.y * 2);
  Mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Undoes the projection for the same pixel at both depth ends, -1 near and 1 far; the divide by
  // w is needed after an inverse perspective matrix.
  Vec4 n = inv * Vec4(ndc, -1, 1);
  Vec4 f = inv * Vec4(ndc, 1, 1);
  Vec3 nearPoint = Vec3(n) / n.w;
  Vec3 farPoint = Vec3(f) / f.w;
  Ray r;
  r.origin = nearPoint;
  r.direction = glm::normalize(farPoint - nearPoint);
  return r;
}

void Camera::OnEnable() { world().Service<Renderer>().Add(this); }
void Camera::OnDisable() {
  if (Renderer* r = world().FindService<Renderer>()) r->Remove(this);
}

void Camera::Reflect(FieldList<Camera>& f) {
  f.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace eng
