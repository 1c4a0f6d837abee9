#pragma once
namespace eng {
// Registers the physics components with the content loader.
void RegisterPhysicsTypes();
}  // namespace eng
