#pragma once
namespace eng {
// Registers the runtime's own component types (MeshFilter) with the loader.
void RegisterRuntimeTypes();
}  // namespace eng
