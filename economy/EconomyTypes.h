#pragma once
// Registers the economy's components with the loader.
void RegisterEconomyTypes();
