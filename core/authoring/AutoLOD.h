#pragma once
// Authoring operations that set up level-of-detail groups on a model
// hierarchy, run on a template document (the authoring command calls them;
// the game never does). An object with exactly three children gets a
// LODGroup whose level n draws its n-th child.
#include "engine/runtime/Content.h"

class AutoLOD {
 public:
  // Every direct child of the root with three children gets the levels
  // 0.76, 0.28 and 0.06; then AddComponentInChildrenOfType runs on it.
  static void SetLOD(eng::Json& root);
  // The same for every child of `obj`, with levels 1.0, 0.5 and 0.1,
  // recursing into every child, depth first.
  static void AddComponentInChildrenOfType(eng::Json& obj);
  static void AddComponentLOD(eng::Json& root) { AddComponentInChildrenOfType(root); }
  // Removes the LODGroup of every descendant of the root.
  static void RemoveComponentLOD(eng::Json& root);
};
