#pragma once
// The authoring command: edits content files the way the editor helpers
// would, then writes them back.
//
//   farm-time <file> <asset id> minutes|hours|days <value>
//       sets a farm production skin's productionMaxTime from that unit
//   lod set|add|remove <template file>
//       sets up (set: top-level models; add: every model) or removes the
//       level-of-detail groups of a template
//   nav bake --all | <scene name>... [--to DIR]
//       bakes scenes' nav meshes into content/navmesh (see NavBake.h)
#include <ostream>
#include <string>
#include <vector>

// Returns the exit code; messages go to `out`, problems to `err`.
int RunAuthoringCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
