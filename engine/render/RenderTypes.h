#pragma once
namespace eng {
// Registers the render components with the loader: Camera, MeshRenderer,
// LineRenderer, WorldBar, SceneLighting, PrimitiveModel.
void RegisterRenderTypes();
}  // namespace eng
