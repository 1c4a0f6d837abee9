#pragma once
// Registers the core's component and asset types with the loader.
void RegisterCoreTypes();
