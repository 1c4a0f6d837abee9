/*
 * Registers the navigation component types with ComponentRegistry, each under a string equal to
 * its class name.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/runtime/Registry.h"

namespace eng {
void RegisterNavTypes() {
  ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
  ComponentRegistry::Register<NavMeshObstacle>("NavMeshObstacle");
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
}
}  // namespace eng
