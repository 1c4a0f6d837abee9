#pragma once
// A model built from primitive shapes, as authored in content/models/<key>.json:
//
//   {"palette": {"skin": "#6f8f3a", "belly": "#d8c48a"},
//    "scale": 1, "shadowRadius": 0.8,
//    "parts": [
//      {"name": "Body", "position": [0, 1.1, 0],
//       "shapes": [{"shape": "capsule", "size": [0.9, 1.8, 0.9], "rotation": [90, 0, 0], "color": "skin"}],
//       "children": [{"name": "Neck", "position": [0, 0.3, -0.8], ...}]}]}
//
// Every part is a pivot: a named transform the animator turns, carrying its
// shapes and child parts. Shapes are box, sphere, cylinder, capsule and cone
// of the given full size, placed at "offset" with "rotation" (Euler degrees)
// inside their part. Colours are palette names or literal "#rrggbb" / [r,g,b].
#include <string>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Math.h"

namespace eng {

enum class ShapeKind { Box, Sphere, Cylinder, Capsule, Cone };

struct ModelShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 offset{0};
  Vec3 rotation{0};  // Euler degrees
  Vec3 size{1};
  Color color = Color::White();
};

struct ModelPart {
  std::string name;
  Vec3 position{0};
  Vec3 rotation{0};
  std::vector<ModelShape> shapes;
  std::vector<ModelPart> children;
};

struct ModelData {
  std::string key;
  float scale = 1;
  float shadowRadius = 0.5f;
  std::vector<ModelPart> parts;

  // Depth-first list of every part's name.
  std::vector<std::string> PartNames() const;

  // Parses a model document; `file` names it in errors. Throws ContentError
  // naming the file and the field on anything malformed, including unknown
  // fields, unknown shapes and colours, and a part name used twice.
  static ModelData Parse(const Json& doc, const std::string& key, const std::string& file);
};

// Model keys are relative paths without ".json" ("dinos/raptor"); keys that
// would leave the models folder are refused.
bool IsValidModelKey(const std::string& key);

// Loaded models by key, parsed once per process.
class ModelLibrary {
 public:
  // The model, or null with the reason in `error`.
  static const ModelData* Find(const std::string& key, std::string& error);
  static bool Exists(const std::string& key);
  static std::filesystem::path PathOf(const std::string& key);
  // Every key under content/models, sorted.
  static std::vector<std::string> Keys();
  static void ClearCache();
};

}  // namespace eng
