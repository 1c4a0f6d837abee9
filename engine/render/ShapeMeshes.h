#pragma once
// Shared unit meshes for model shapes, so two hundred dinos reuse a handful
// of meshes (and GPU buffers) instead of each making its own.
#include "engine/render/ModelData.h"
#include "engine/runtime/MeshData.h"

namespace eng {

namespace ShapeMeshes {
// The mesh and the scale that give `kind` the full size `size`. Boxes,
// spheres, cylinders and cones are unit meshes scaled; capsules keep round
// ends, so they come in a few length-to-width ratios.
MeshPtr For(ShapeKind kind, Vec3 size, Vec3& scaleOut);
// A cone along +Y with its base (radius 0.5) at y = -0.5 and its tip at y = 0.5.
MeshPtr UnitCone();
}  // namespace ShapeMeshes

}  // namespace eng
