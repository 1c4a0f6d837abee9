/*
 * Supplies the rectangle, quad and 3x3 matrix arithmetic for UI geometry. Points enter as column
 * vectors, so in a product the right-hand matrix acts first. Translation sits in column 2, and
 * UiApply divides by the third component, which lets affine and projective maps share one path.
 */
#include "engine/ui/UiTypes.h"

#include <cmath>

namespace eng {

UiRect UiRect::Intersect(const UiRect& o) const {
  // Rectangles that don't overlap give zero size, not a negative one: x spans 0..10 and 20..30
  // give x0 = 20, x1 = 10, width 0, so empty() holds.
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool QuadContains(const UiQuad& q, Vec2 p) {
  // Inside a convex quad when on the same side of all four edges (either winding).
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross > 0) pos = true;
    if (cross < 0) neg = true;
  }
  // A point on an edge has a zero cross product, which sets neither flag, so borders count as
  // inside.
  return !(pos && neg);
}

UiRect QuadBounds(const UiQuad& q) {
  Vec2 lo = q[0], hi = q[0];
  for (const Vec2& p : q) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiMatrix UiTranslate(Vec2 t) {
  UiMatrix m(1.0f);
  m[2][0] = t.x;
  m[2][1] = t.y;
  return m;
}

UiMatrix UiScale(Vec2 s) {
  UiMatrix m(1.0f);
  m[0][0] = s.x;
  m[1][1] = s.y;
  return m;
}

UiMatrix UiRotate(float degrees) {
  // y points down, so a counter-clockwise turn on screen maps +x towards -y.
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  UiMatrix m(1.0f);
  m[0][0] = c;
  m[0][1] = -s;
  m[1][0] = s;
  m[1][1] = c;
  return m;
}

Vec2 UiApply(const UiMatrix& m, Vec2 p) {
  glm::vec3 v = m * glm::vec3(p, 1.0f);
  // Avoids dividing by a vanishing w; the undivided coordinates come back instead.
  if (std::fabs(v.z) < 1e-12f) return {v.x, v.y};
  return {v.x / v.z, v.y / v.z};
}

UiMatrix UnitSquareToQuad(const UiQuad& q) {
  // Heckbert's square-to-quad mapping.
  float x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y;
  float x2 = q[2].x, y2 = q[2].y, x3 = q[3].x, y3 = q[3].y;
  float sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
  float a, b, c, d, e, f, g, h;
  // Both sums vanish for a parallelogram, where g = h = 0 leaves a plain affine map.
  if (std::fabs(sx) < 1e-6f && std::fabs(sy) < 1e-6f) {
    a = x1 - x0, b = x2 - x1, c = x0, d = y1 - y0, e = y2 - y1, f = y0, g = 0, h = 0;
  } else {
    float dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    float den = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(den) < 1e-12f) den = 1e-12f;
    g = (sx * dy2 - dx2 * sy) / den;
    h = (dx1 * sy - sx * dy1) / den;
    a = x1 - x0 + g * x1, b = x3 - x0 + h * x3, c = x0;
    d = y1 - y0 + g * y1, e = y3 - y0 + h * y3, f = y0;
  }
  // Column-major: column 0 multiplies u, column 1 v, column 2 the constant.
  UiMatrix m;
  m[0] = glm::vec3(a, d, g);
  m[1] = glm::vec3(b, e, h);
  m[2] = glm::vec3(c, f, 1.0f);
  return m;
}

}  // namespace eng
