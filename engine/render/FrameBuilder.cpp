/*
 * Turns the renderer's registered components into one frame's draw lists. BuildFrame settles
 * lighting and the view first, then culls and sorts meshes, builds lines and bars as camera-facing
 * triangles in world space, and adds blob shadows last. The draw distance has to be settled early,
 * because it shapes the projection, the frustum taken from it, the fog range and the later
 * distance tests. Without a camera only the lighting, clear colour, shadow quality and resolution
 * scale are filled in.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveModel.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/WorldBar.h"
#include "engine/runtime/GameObject.h"

namespace eng {

// View, projection and draw distance are not reset, so after a frame without a camera they still
// hold older values; check hasCamera before reading them.
void FrameData::Clear() {
  hasCamera = false;
  opaque.clear();
  transparent.clear();
  lines.clear();
  blobs.clear();
  considered = 0;
  culled = 0;
}

// glm indexes by column first, so row() gathers one matrix row across the columns. A point is
// inside when x, y and z each lie between -w and w in clip space, which makes every plane the sum
// or difference of row 3 and another row, with its normal pointing inwards.
Frustum Frustum::FromMatrix(const Mat4& m) {
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  f.planes[0] = row(3) + row(0);
  f.planes[1] = row(3) - row(0);
  f.planes[2] = row(3) + row(1);
  f.planes[3] = row(3) - row(1);
  f.planes[4] = row(3) + row(2);
  f.planes[5] = row(3) - row(2);
  for (Vec4& p : f.planes) {
    // Unit normals make the plane distances world units, which IntersectsSphere needs to compare
    // them with a radius.
    float len = glm::length(Vec3(p));
    if (len > 0) p /= len;
  }
  return f;
}

// Errs towards keeping: a sphere just outside a corner can pass all six planes, but one that
// touches the view is not rejected.
bool Frustum::IntersectsSphere(Vec3 c, float r) const {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

namespace {

Color LerpColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The lengths of the first three columns are the axis scales. Taking the largest keeps a bounding
// sphere around its mesh under uneven scale: (1, 3, 2) gives 3.
float MaxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Splits the quad into triangles abc and acd, so the corners must be passed in order around its
// edge.
void Quad(std::vector<ColorVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, Color cc, Color cd) {
  out.insert(out.end(), {{a, ca}, {b, cb}, {c, cc}, {a, ca}, {c, cc}, {d, cd}});
}

}  // namespace

void BuildRibbon(const std::vector<Vec3>& input, bool loop, float startWidth, float endWidth, Color startColor,
                 Color endColor, Vec3 cameraPosition, Vec3 cameraRight, std::vector<ColorVertex>& out) {
  std::vector<Vec3> pts;
  pts.reserve(input.size() + 1);
  // Drop repeated points (a zero-length segment has no direction) and broken ones.
  for (const Vec3& p : input)
    if (Finite(p) && (pts.empty() || glm::length(p - pts.back()) > 1e-5f)) pts.push_back(p);
  // A loop is closed by repeating its first point, unless the input already ends there.
  if (loop && pts.size() > 2 && glm::length(pts.front() - pts.back()) > 1e-5f) pts.push_back(pts.front());
  if (pts.size() < 2) return;
  const size_t n = pts.size();
  std::vector<Vec3> left(n), right(n);
  std::vector<Color> colors(n);
  for (size_t i = 0; i < n; ++i) {
    // In a closed loop the first and last entries are the same point, so both look past the
    // duplicate for neighbours: with 5 entries, each uses entries 3 and 1, and the seam joins
    // without a gap.
    Vec3 prev = pts[i == 0 ? (loop && n > 2 ? n - 2 : 0) : i - 1];
    Vec3 next = pts[i == n - 1 ? (loop && n > 2 ? 1 : n - 1) : i + 1];
    Vec3 tangent = next - prev;
    if (glm::length(tangent) < 1e-6f) tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    tangent = glm::normalize(tangent);
    Vec3 toCam = cameraPosition - pts[i];
    Vec3 side = glm::cross(tangent, toCam);
    // Looking straight down the line: fall back to the camera's right.
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : cameraRight;
    // Width and colour blend by point index, not by length: the third of 5 points gets t = 0.5
    // however long the segments are.
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    float w = std::max(0.0f, startWidth + (endWidth - startWidth) * t) * 0.5f;
    left[i] = pts[i] - side * w;
    right[i] = pts[i] + side * w;
    colors[i] = LerpColor(startColor, endColor, t);
  }
  for (size_t i = 0; i + 1 < n; ++i)
    Quad(out, left[i], right[i], right[i + 1], left[i + 1], colors[i], colors[i], colors[i + 1], colors[i + 1]);
}

void BuildFrame(Renderer& renderer, Camera* camera, const RenderSettings& settings, FrameData& out) {
  out.Clear();
  out.shadowQuality = std::max(0, settings.shadowQuality);
  out.resolutionScale =
      Mathf::Clamp(std::isfinite(settings.resolutionScale) ? settings.resolutionScale : 1.0f, 0.25f, 1.0f);

  // Lighting: the first enabled scene lighting, else the defaults.
  out.lighting = LightingValues();
  for (SceneLighting* l : renderer.lights())
    if (l->isActiveAndEnabled()) {
      out.lighting = l->values();
      break;
    }
  if (!camera) {
    out.clearColor = out.lighting.fogColor;
    return;
  }

  out.hasCamera = true;
  out.clearColor = camera->backgroundColor;
  // The setting can only pull the far plane in: with a camera far of 1000, a setting of 300 gives
  // 300 and one of 5000 gives 1000.
  float drawDistance = std::min(camera->SafeFar(), std::isfinite(settings.drawDistance) && settings.drawDistance > 0
                                                       ? settings.drawDistance
                                                       : camera->SafeFar());
  drawDistance = std::max(drawDistance, camera->SafeNear() * 2);
  out.drawDistance = drawDistance;
  out.view = camera->worldToCameraMatrix();
  out.projection = camera->ProjectionWithFar(drawDistance);
  out.cameraPosition = camera->transform().position();

  // L refers to this frame's copy, so the scene lighting component keeps its own values. Settings
  // can switch fog off but not on.
  LightingValues& L = out.lighting;
  L.fog = L.fog && settings.fog;
  if (settings.fogEnd > 0) L.fogEnd = settings.fogEnd;
  if (settings.fogStart > 0) L.fogStart = settings.fogStart;
  // Fog has to be complete by the draw distance or the cut would show. At a draw distance of 300,
  // a fogEnd of 400 becomes 300 and a fogStart of 290 becomes 270.
  L.fogEnd = std::min(L.fogEnd, drawDistance);
  L.fogStart = Mathf::Clamp(L.fogStart, 0.0f, L.fogEnd * 0.9f);
  // With fog, the sky at the horizon is the fog colour, so culled objects
  // vanish into it instead of popping.
  if (L.fog) out.clearColor = L.fogColor;

  Frustum frustum = Frustum::FromMatrix(out.projection * out.view);
  for (MeshRenderer* r : renderer.meshRenderers()) {
    // Inactive and empty renderers count as considered and culled too, so considered minus culled
    // is the number of items queued.
    ++out.considered;
    const MeshPtr& mesh = r->mesh();
    if (!mesh || mesh->indices.empty() || !r->isActiveAndEnabled()) {
      ++out.culled;
      continue;
    }
    Vec3 lc;
    float lr;
    r->LocalBounds(lc, lr);
    const Mat4& m = r->transform().localToWorldMatrix();
    Vec3 c = Vec3(m * Vec4(lc, 1));
    float radius = lr * MaxScale(m);
    float dist = glm::length(c - out.cameraPosition);
    // Measured to the near side of the sphere: at a draw distance of 300, a mesh 310 away with
    // radius 20 is kept.
    if (dist - radius > drawDistance || !frustum.IntersectsSphere(c, radius)) {
      ++out.culled;
      continue;
    }
    DrawItem item;
    item.mesh = mesh;
    item.model = m;
    item.color = r->material.color;
    // Points into the renderer's own material, so the item must be used before that component is
    // destroyed.
    item.texture = r->material.texture.empty() ? nullptr : &r->material.texture;
    item.unlit = r->material.unlit;
    item.castShadows = r->castShadows;
    item.distance = dist;
    (item.color.a < 0.999f ? out.transparent : out.opaque).push_back(std::move(item));
  }
  // Untextured items come first, then equal textures and equal meshes end up side by side. Names
  // are compared by content because each material holds its own string.
  std::sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    const std::string* ta = a.texture;
    const std::string* tb = b.texture;
    if ((ta == nullptr) != (tb == nullptr)) return ta == nullptr;
    if (ta && tb && *ta != *tb) return *ta < *tb;
    return a.mesh.get() < b.mesh.get();
  });
  // Blending needs what lies behind drawn first, so these go from far to near.
  std::sort(out.transparent.begin(), out.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  // The first two columns of the camera-to-world matrix are the camera's right and up axes in
  // world space.
  Mat4 camToWorld = glm::inverse(out.view);
  Vec3 camRight = glm::normalize(Vec3(camToWorld[0]));
  Vec3 camUp = glm::normalize(Vec3(camToWorld[1]));
  for (LineRenderer* l : renderer.lineRenderers()) {
    if (!l->isActiveAndEnabled() || l->positionCount() < 2) continue;
    BuildRibbon(l->WorldPositions(), l->loop, l->startWidth, l->endWidth, l->startColor, l->endColor,
                out.cameraPosition, camRight, out.lines);
  }
  for (WorldBar* b : renderer.worldBars()) {
    if (!b->isActiveAndEnabled()) continue;
    Vec3 c = b->anchor();
    float hw = std::max(0.0f, b->size.x) * 0.5f, hh = std::max(0.0f, b->size.y) * 0.5f;
    // The sum hw + hh is at least the half diagonal, so the sphere covers the whole bar.
    if (!Finite(c) || glm::length(c - out.cameraPosition) > drawDistance || !frustum.IntersectsSphere(c, hw + hh))
      continue;
    Vec3 r = camRight * hw, u = camUp * hh;
    Quad(out.lines, c - r - u, c + r - u, c + r + u, c - r + u, b->backColor, b->backColor, b->backColor, b->backColor);
    if (b->fill() > 0) {
      // Nudged toward the camera so the fill never fights the back for depth.
      Vec3 toward = glm::normalize(out.cameraPosition - c) * 0.01f;
      // The fill grows from the left edge: with hw = 1 and a fill of 0.5, it covers 1 of the 2
      // units.
      Vec3 l0 = c - r + toward;
      Vec3 l1 = l0 + camRight * (2 * hw * b->fill());
      Quad(out.lines, l0 - u, l1 - u, l1 + u, l0 + u, b->fillColor, b->fillColor, b->fillColor, b->fillColor);
    }
  }

  if (out.shadowQuality == 1) {
    // Soft blobs on the ground under each model; the ground is the terrain
    // when there is one, else the model's own feet.
    MeshFilter* terrain = nullptr;
    for (MeshRenderer* r : renderer.meshRenderers())
      if (r->isActiveAndEnabled())
        if (auto* f = r->GetComponent<MeshFilter>(); f && f->terrainSize > 0) {
          terrain = f;
          break;
        }
    for (PrimitiveModel* m : renderer.models()) {
      if (!m->isActiveAndEnabled() || !m->built() || m->shadowRadius() <= 0) continue;
      Vec3 p = m->transform().position();
      if (glm::length(p - out.cameraPosition) > std::min(drawDistance, 60.0f)) continue;
      float ground = terrain ? terrain->TerrainHeightAt(p.x, p.z) : p.y;
      // A model below the ground counts as height 0. At height 4 the blob has strength 0.5 and 1.4
      // times its radius; from height 8 it is gone.
      float height = std::max(0.0f, p.y - ground);
      float strength = Mathf::Clamp01(1.0f - height / 8.0f);
      if (strength <= 0) continue;
      // Raised slightly so the blob does not fight the ground for depth.
      out.blobs.push_back({Vec3(p.x, ground + 0.03f, p.z), m->shadowRadius() * (1 + height * 0.1f), strength});
    }
  }
}

}  // namespace eng
