#pragma once
namespace eng {
// Registers NavMeshSurface, NavMeshObstacle and NavMeshAgent with the loader.
void RegisterNavTypes();
}  // namespace eng
