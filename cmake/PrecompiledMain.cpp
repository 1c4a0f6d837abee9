// The program that makes the precompiled header for the game's programs
// has to link; it does nothing.
int main() { return 0; }
