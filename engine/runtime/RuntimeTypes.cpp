/*
 * Makes MeshFilter creatable by name, with its reflected fields readable from content.
 */
#include "engine/runtime/RuntimeTypes.h"

#include "engine/runtime/MeshData.h"
#include "engine/runtime/Registry.h"

namespace eng {
void RegisterRuntimeTypes() { ComponentRegistry::Register<MeshFilter>("MeshFilter"); }
}  // namespace eng
