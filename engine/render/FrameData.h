#pragma once
// One frame as the GPU backend draws it: built on the CPU from the
// registered renderers (culling, sorting, line and bar geometry), so it can
// be built and checked headless.
#include <string>
#include <vector>

#include "engine/render/SceneLighting.h"
#include "engine/runtime/MeshData.h"

namespace eng {

struct DrawItem {
  MeshPtr mesh;
  Mat4 model{1.0f};
  Color color;
  const std::string* texture = nullptr;  // owned by the renderer's material; valid for the frame
  bool unlit = false;
  bool castShadows = true;
  float distance = 0;  // from the camera to the bounds' centre
};

struct ColorVertex {
  Vec3 position;
  Color color;
};

struct ShadowBlob {
  Vec3 centre;  // on the ground under the object
  float radius;
  float strength;  // 0..1, fading with height above ground
};

struct FrameData {
  bool hasCamera = false;
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 cameraPosition{0};
  Color clearColor{0.53f, 0.75f, 0.93f, 1};
  LightingValues lighting;
  float drawDistance = 0;
  int shadowQuality = 0;
  float resolutionScale = 1;

  std::vector<DrawItem> opaque;       // grouped by texture, then mesh
  std::vector<DrawItem> transparent;  // far to near
  std::vector<ColorVertex> lines;     // triangles, camera-facing ribbons and bars
  std::vector<ShadowBlob> blobs;

  int considered = 0;  // mesh renderers looked at
  int culled = 0;      // of those, not drawn

  void Clear();
};

}  // namespace eng
