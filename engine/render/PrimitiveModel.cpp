/*
 * Turns the ModelData that ModelLibrary returns into child objects and keeps a handle to their
 * root. Awake, Rebuild and components that need the parts early all go through EnsureBuilt, which
 * returns at once when a root exists, so it does not matter who calls first. BuildPart recurses
 * through the data, while FindPart searches the built objects.
 */
#include "engine/render/PrimitiveModel.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"

namespace eng {

namespace {
// Depth-first, and the starting transform itself is not tested. Shape objects are searched too, so
// "Body#0" can match.
Transform* FindRecursive(Transform* t, const std::string& name) {
  for (Transform* c : t->children()) {
    if (c->gameObject()->name() == name) return c;
    if (Transform* f = FindRecursive(c, name)) return f;
  }
  return nullptr;
}
}  // namespace

void PrimitiveModel::Awake() { EnsureBuilt(); }

void PrimitiveModel::OnEnable() { world().Service<Renderer>().Add(this); }
void PrimitiveModel::OnDisable() {
  // With no renderer to be found there is no list to leave.
  if (Renderer* r = world().FindService<Renderer>()) r->Remove(this);
}

bool PrimitiveModel::EnsureBuilt() {
  if (root_) return true;
  // Made from code, the key is set after Awake; nothing to build until then.
  if (model.empty()) return false;
  if (model == failedKey_) return false;  // one error per key, not one per call
  // Noted before the lookup and cleared on success, so only a failed key stays here; a different
  // key gets a fresh try.
  failedKey_ = model;
  std::string error;
  data_ = ModelLibrary::Find(model, error);
  if (!data_) {
    Log::Error("PrimitiveModel on '" + gameObject()->name() + "': " + error);
    return false;
  }
  failedKey_.clear();
  GameObject* root = world().CreateGameObject("Model", gameObject());
  root->SetLayer(gameObject()->layer());
  root->transform().SetLocalScale(Vec3(data_->scale));
  root_ = root;
  for (const ModelPart& p : data_->parts) BuildPart(p, &root->transform());
  return true;
}

bool PrimitiveModel::Rebuild(const std::string& key) {
  if (GameObject* old = root_.get()) {
    old->SetActive(false);  // gone from view at once; destruction ends with the frame
    world().Destroy(old);
  }
  root_.Reset();
  data_ = nullptr;
  // Forgetting the failure lets the same key be tried again.
  failedKey_.clear();
  model = key;
  return EnsureBuilt();
}

void PrimitiveModel::BuildPart(const ModelPart& part, Transform* parent) {
  GameObject* go = world().CreateGameObject(part.name, parent->gameObject());
  go->SetLayer(gameObject()->layer());
  go->transform().SetLocalPosition(part.position);
  go->transform().SetLocalEulerAngles(part.rotation);
  for (size_t i = 0; i < part.shapes.size(); ++i) {
    const ModelShape& s = part.shapes[i];
    GameObject* sg = world().CreateGameObject(part.name + "#" + std::to_string(i), go);
    sg->SetLayer(gameObject()->layer());
    Vec3 scale;
    MeshPtr mesh = ShapeMeshes::For(s.kind, s.size, scale);
    sg->transform().SetLocalPosition(s.offset);
    sg->transform().SetLocalEulerAngles(s.rotation);
    // The size goes on the shape's own object, not on the part, so child parts do not inherit it.
    sg->transform().SetLocalScale(scale);
    sg->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    sg->AddComponent<MeshRenderer>()->material.color = s.color;
  }
  for (const ModelPart& c : part.children) BuildPart(c, &go->transform());
}

Transform* PrimitiveModel::FindPart(const std::string& name) const {
  GameObject* root = root_.get();
  return root ? FindRecursive(&root->transform(), name) : nullptr;
}

void PrimitiveModel::Reflect(FieldList<PrimitiveModel>& f) { f.Field("model", &PrimitiveModel::model); }

}  // namespace eng
