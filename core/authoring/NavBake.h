#pragma once
// nav bake --all | <scene name>... [--to DIR]
//     builds each scene's nav mesh and writes it with the hash of its input
//     under content/navmesh (or DIR), where scene loads read it.
#include <ostream>
#include <string>
#include <vector>

// Needs every component type registered (the command's main does it).
int NavBakeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
