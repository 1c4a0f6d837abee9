#pragma once
// Builds a model from content/models/<model>.json as child objects of its
// own: one object per part (named as in the file, so the animator can turn
// it) and one per shape (MeshFilter + MeshRenderer). Built at Awake (or,
// when the key is set from code later, by EnsureBuilt); a missing or broken
// model logs one error and builds nothing.
#include <string>

#include "engine/render/ModelData.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

namespace eng {

class PrimitiveModel : public Component {
 public:
  std::string model;  // the model key, e.g. "dinos/raptor"

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Builds the tree now when it is not built yet (for components that need
  // the parts in their own Awake). False when the model could not be loaded.
  bool EnsureBuilt();
  // Throws the built tree away and builds `key` instead.
  bool Rebuild(const std::string& key);
  bool built() const { return root_ != nullptr; }

  // A part by name anywhere in the built tree, or null.
  Transform* FindPart(const std::string& name) const;
  // The object holding the built tree (a child named "Model"), or null.
  GameObject* modelRoot() const { return root_.get(); }
  const ModelData* data() const { return data_; }
  float shadowRadius() const { return data_ ? data_->shadowRadius * data_->scale : 0.0f; }

  static void Reflect(FieldList<PrimitiveModel>& f);

 private:
  void BuildPart(const ModelPart& part, Transform* parent);
  Handle<GameObject> root_;
  const ModelData* data_ = nullptr;
  std::string failedKey_;
};

}  // namespace eng
