#pragma once
namespace eng {
// Registers the render components with the loader: Camera, MeshRenderer,
// LineRenderer, WorldBar, SceneLighting, PrimitiveModel, and the hit effects:
// WorldText, DamageNumber, ParticleBurst, FeedbackPlayer.
void RegisterRenderTypes();
}  // namespace eng
