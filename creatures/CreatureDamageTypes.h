#pragma once
// Registers the damage model's components with the loader.
void RegisterCreatureDamageTypes();
