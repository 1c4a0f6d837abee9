#pragma once
// Registers the field dinos, their AI, spawners, boss arena and the
// exploration managers with the loader.
void RegisterCreatureTypes();
