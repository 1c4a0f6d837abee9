// Compiles the engine's precompiled header once; every library and test
// program of the game reuses it.
