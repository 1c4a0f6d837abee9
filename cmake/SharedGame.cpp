// The shared library of the whole game that the test programs link; its
// contents come from the game's static libraries.
