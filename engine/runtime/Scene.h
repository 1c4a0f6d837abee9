#pragma once
// Scenes and templates as JSON files under content/.
//
// A scene file: {"name": "Parvo Scene", "objects": [ <object>, ... ]}
// An object:    {"id": "cam", "name": "Main Camera", "tag": "MainCamera",
//                "layer": 0, "active": true, "position": [x,y,z],
//                "rotation": [pitch,yaw,roll], "scale": [x,y,z],
//                "components": [{"type": "Camera", "fieldOfView": 60}, ...],
//                "children": [ <object>, ... ]}
// A template instance in a scene: {"template": "dinos/raptor", "id": ...,
//                "name": ..., "position": ..., "override": {"Type": {fields}},
//                "components": [...], "children": [...]}
// A template file is one object (without "template").
// References: {"ref": "objectId"} to an object (or its component, by the
// field's type) of the same file or template.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/World.h"

namespace eng {

class SceneBuilder {
 public:
  // Builds every object of a scene document. Awake/OnEnable run once all are
  // bound (unless an outer construction is open). Throws ContentError; on
  // error nothing of the document is left in the world.
  static std::vector<GameObject*> BuildScene(World& world, const Json& scene, const std::string& file);
  // Builds one object tree (a template document).
  static GameObject* BuildTree(World& world, const Json& root, const std::string& file, Transform* parent);
};

class Templates {
 public:
  static bool Exists(const std::string& key);
  // The parsed template; throws ContentError when missing or malformed.
  static const Json& Get(const std::string& key);
  static std::filesystem::path PathOf(const std::string& key);
  static void ClearCache();
};

// Creates a copy of a template. Returns null (with an error logged) when the
// template is missing or broken.
GameObject* Instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& key, Vec3 position, Quat rotation, Transform* parent = nullptr);

struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string sceneName;
  std::string error;  // set when the scene could not be loaded; the old one stays
};

class SceneManager : public WorldService {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;
  static SceneManager& Get() { return World::Current().Service<SceneManager>(); }

  // Replaces every non-persistent object with the scene's, at the end of this frame.
  void LoadScene(const std::string& name);
  // Completes over later frames, reporting progress.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Replaces the scene at once. Throws ContentError (the old scene stays).
  void LoadSceneNow(const std::string& name);
  void LoadSceneFromJson(const Json& doc, const std::string& displayFile);

  const std::string& activeSceneName() const { return active_; }
  bool loading() const { return pending_ != nullptr; }
  // Raised after a new scene's objects are awake, with its name.
  Event<const std::string&> sceneLoaded;

  // The scene file whose "name" (or file name) matches; empty when none.
  // `whyNot`, when given, then says which scene files could not be read
  // (one of them may be the scene asked for).
  static std::filesystem::path FindSceneFile(const std::string& name, std::string* whyNot = nullptr);
  // "no scene named ..." with the reasons FindSceneFile gave.
  static std::string NoSceneMessage(const std::string& name, const std::string& whyNot);
  static std::vector<std::string> SceneNames();

 private:
  void Advance();
  World& world_;
  std::string active_;
  std::shared_ptr<AsyncOperation> pending_;
  Json pendingDoc_;
  std::string pendingFile_;
  int stage_ = 0;
  World::SystemId system_ = 0;
};

}  // namespace eng
