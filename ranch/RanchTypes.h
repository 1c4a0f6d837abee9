#pragma once
// Registers the ranch's component types with the loader.
void RegisterRanchTypes();
