/*
 * Draws the rope of a lasso throw. ThrowLassoRope takes the dino's collider, GetPoints derives
 * four corner points from its bounds, and DrawLasso smooths them into a curve, adds the hand
 * position and gives the result to the line renderer. The corners pass between the two steps in
 * the points array, so GetPoints must succeed before DrawLasso runs.
 */
#include "player/LassoTieRope.h"

#include <algorithm>
#include <vector>

#include "creatures/DinoBase.h"

using eng::Vec3;

void LassoTieRope::Awake() {
  if (!lineRenderer) lineRenderer = GetComponent<eng::LineRenderer>();
}

void LassoTieRope::ThrowLassoRope(DinoBase* targetDino) {
  colliderDino = targetDino ? targetDino->dinoCollider.get() : nullptr;
  if (!GetPoints()) {
    // A rope left over from an earlier throw must not show round nothing.
    if (!lineRenderer) lineRenderer = GetComponent<eng::LineRenderer>();
    if (lineRenderer) lineRenderer->SetPositions({});
    return;
  }
  DrawLasso();
}

bool LassoTieRope::GetPoints() {
  if (!colliderDino || !hand) {
    eng::Log::DebugError("Pastikan colliderDino dan hand telah di-set.");
    return false;
  }
  const eng::Bounds b = colliderDino->bounds();
  const Vec3 c = b.center;
  const Vec3 e = b.extents;
  const eng::Transform& body = colliderDino->transform();
  const Vec3 f = body.forward();
  const Vec3 r = body.right();
  const float m = ropeRadiusMultiplier;

  Vec3 toRope = transform().position() - body.position();
  const float len = glm::length(toRope);
  // When the rope object sits on the body's position, the direction is zero, the dot product below
  // is 0 and side becomes -1.
  Vec3 d = len > 1e-5f ? toRope / len : Vec3(0);

  // The loop's front always faces the player, so the rope's last stretch
  // to the hand leaves from the near side of the dino.
  const float side = glm::dot(d, f) > 0 ? 1.0f : -1.0f;
  // Flipping side turns the whole loop by half a circle, so left and right swap along with front
  // and back. With centre (0,1,0), forward +z, right +x, extents (1,1,2) and multiplier 1, side +1
  // puts front at (0,1,2) and right at (1,1,0); side -1 puts them at (0,1,-2) and (-1,1,0).
  front = c + side * f * e.z * m;
  back = c - side * f * e.z * m;
  left = c - side * r * e.x * m;
  right = c + side * r * e.x * m;
  points = {front, right, back, left, front};
  return true;
}

void LassoTieRope::DrawLasso() {
  std::vector<Vec3> line;
  const int res = curveResolution;
  // A negative resolution would turn into a huge unsigned size in reserve. At zero or below, the
  // sampling loop adds nothing either.
  if (res > 0) line.reserve(4 * res + 1);
  for (int i = 0; i < 4; ++i) {
    // Neighbour indices are clamped at both ends: the first segment uses points[0] twice and the
    // last uses points[4] twice.
    const Vec3 p0 = points[std::max(i - 1, 0)];
    const Vec3 p1 = points[i];
    const Vec3 p2 = points[std::min(i + 1, 4)];
    const Vec3 p3 = points[std::min(i + 2, 4)];
    for (int j = 0; j < res; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(res);
      const float t2 = t * t;
      const float t3 = t2 * t;
      // Catmull-Rom interpolation, which passes through the corners: t = 0 yields exactly p1. t
      // stays below 1, so a shared corner is added once, by the following segment.
      line.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                             (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
    }
  }
  if (hand) line.push_back(hand->transform().position());
  if (!lineRenderer) lineRenderer = GetComponent<eng::LineRenderer>();
  if (!lineRenderer) return;
  // The points are world positions, so the renderer must not apply its own transform to them.
  lineRenderer->useWorldSpace = true;
  lineRenderer->SetPositions(line);
}

void LassoTieRope::Reflect(eng::FieldList<LassoTieRope>& f) {
  f.Field("colliderDino", &LassoTieRope::colliderDino)
      .Field("hand", &LassoTieRope::hand)
      .Field("lineRenderer", &LassoTieRope::lineRenderer)
      .Field("ropeRadiusMultiplier", &LassoTieRope::ropeRadiusMultiplier)
      .Field("curveResolution", &LassoTieRope::curveResolution);
}
