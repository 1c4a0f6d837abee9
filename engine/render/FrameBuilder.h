#pragma once
// Builds the frame the camera sees: frustum and distance culling of mesh
// renderers, draw lists sorted for few state changes, camera-facing line
// ribbons and world bars, and shadow blobs.
#include "engine/render/FrameData.h"
#include "engine/render/RenderSettings.h"

namespace eng {

class Renderer;
class Camera;

// Six planes (x, y, z, w) with inward normals: a point p is inside when
// dot(plane.xyz, p) + plane.w >= 0 for every plane.
struct Frustum {
  Vec4 planes[6];
  static Frustum FromMatrix(const Mat4& viewProjection);
  bool IntersectsSphere(Vec3 centre, float radius) const;
};

// Appends the triangles of a camera-facing ribbon through `points`.
void BuildRibbon(const std::vector<Vec3>& points, bool loop, float startWidth, float endWidth, Color startColor,
                 Color endColor, Vec3 cameraPosition, Vec3 cameraRight, std::vector<ColorVertex>& out);

// Fills `out` (reusing its storage) for `camera`, or for no camera (clear
// colour and lighting only) when it is null.
void BuildFrame(Renderer& renderer, Camera* camera, const RenderSettings& settings, FrameData& out);

}  // namespace eng
