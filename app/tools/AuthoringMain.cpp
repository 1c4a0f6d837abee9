// The authoring command (see core/authoring/AuthoringCommand.h).
#include <iostream>

#include "app/Registration.h"
#include "core/authoring/AuthoringCommand.h"

int main(int argc, char** argv) {
  // Baking nav meshes loads the game's scenes, with every component type.
  RegisterAllTypes();
  return RunAuthoringCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
