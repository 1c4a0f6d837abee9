// The authoring command (see core/authoring/AuthoringCommand.h).
#include <iostream>

#include "core/authoring/AuthoringCommand.h"

int main(int argc, char** argv) {
  return RunAuthoringCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
