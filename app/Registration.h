#pragma once
// Registers every component and asset type the content may name. Each
// library keeps its own list; this calls them all once.
void RegisterAllTypes();
