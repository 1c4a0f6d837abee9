/*
 * Turns scene and template JSON into live objects, and swaps scenes at the end of a frame. A
 * Builder first creates the whole object tree, then the components, then reads their fields, so a
 * field may refer to an object that appears later in the file. Template instances are built and
 * bound by a nested Builder before the outer one applies its overrides. The entry points bracket
 * this work with the world's construction calls, and SceneManager destroys the old scene only once
 * the new one has been built.
 */
#include "engine/runtime/Scene.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>

#include "engine/runtime/Log.h"
#include "engine/runtime/Registry.h"

namespace eng {
namespace {

const std::vector<std::string> kObjectKeys = {"id",       "name",  "tag",        "layer",    "active",   "position",
                                              "rotation", "scale", "components", "children", "template", "override"};

// How deep objects may nest, templates' own objects included. Content stays
// far below; the builder recurses per level, so deeper input is refused.
constexpr int kMaxObjectDepth = 100;

// A text member of a JSON object, checked: absent gives `fallback`.
std::string TextMember(const Json& node, const char* key, const std::string& fallback, LoadContext& ctx) {
  auto it = node.find(key);
  if (it == node.end()) return fallback;
  // Here and below, the code after a Fail call relies on it not returning.
  if (!it->is_string()) {
    ctx.field = key;
    ctx.Fail("expected a string");
  }
  return it->get<std::string>();
}

// One created object with the JSON still to be processed for it. The pointers refer into the
// caller's document or the template cache, so neither may change until Bind is done.
struct Built {
  GameObject* go;
  const Json* doc;  // components to create and bind
  std::unordered_map<std::string, GameObject*>* ids;
  bool fromTemplate = false;
};

// Serves one document and is used once: BuildNode queues work in built_ and overrides_, and Bind
// consumes it. Ids belong to the builder, so a template's ids never clash with those of the scene
// that uses it.
class Builder {
 public:
  Builder(World& w, std::string file) : world_(w), file_(std::move(file)) {}

  GameObject* BuildNode(const Json& node, Transform* parent, std::unordered_map<std::string, GameObject*>& ids,
                        int level = 0) {
    LoadContext ctx = Ctx(node);
    if (!node.is_object()) ctx.Fail("each object must be a JSON object");
    // Levels count on through templates: one placed at level 40 has its root at 40 and may go down
    // to 99. The check comes before any recursion.
    if (baseLevel_ + level >= kMaxObjectDepth)
      ctx.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    // Refusing unknown keys turns a misspelt one into an error instead of a setting that is
    // silently ignored.
    for (auto it = node.begin(); it != node.end(); ++it)
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end()) {
        ctx.field = it.key();
        ctx.Fail("unknown object key");
      }

    GameObject* go = nullptr;
    if (node.contains("template")) {
      if (!node["template"].is_string()) {
        ctx.field = "template";
        ctx.Fail("expected a template key");
      }
      std::string key = node["template"].get<std::string>();
      if (!Templates::Exists(key)) {
        ctx.field = "template";
        ctx.Fail("no template '" + key + "'");
      }
      // A template binds its own references, in its own file's terms.
      Builder inner(world_, Content::Display(Templates::PathOf(key)));
      inner.depth_ = depth_ + 1;
      inner.baseLevel_ = baseLevel_ + level;
      // Must run before BuildRoot, because a template that includes itself would otherwise recurse
      // until the stack ran out. Sixteen nested templates pass, the seventeenth fails.
      if (inner.depth_ > 16) ctx.Fail("templates nest too deep (a template includes itself?)");
      // On return the instance's components exist and have their template values, which the
      // overrides in Bind depend on.
      go = inner.BuildRoot(Templates::Get(key), parent);
      overrides_.push_back({go, &node});
    } else {
      go = world_.CreateGameObject(TextMember(node, "name", "GameObject", ctx), nullptr);
      if (parent) go->transform().SetParent(parent, false);
    }
    // Applied after the template was built, so the name, pose and other keys of the instance
    // replace the template's.
    ApplyObjectKeys(node, go, ctx);
    // Without an explicit id an object is known by its name. Of two such objects called "Crate"
    // the first gets the entry and the second gets none. An explicit id that is already taken,
    // even by an earlier object's name, is an error.
    std::string id = node.contains("id") && node["id"].is_string() ? node["id"].get<std::string>() : go->name();
    if (node.contains("id") || !ids.count(id)) {
      if (node.contains("id") && ids.count(id)) {
        ctx.field = "id";
        ctx.Fail("duplicate object id '" + id + "'");
      }
      ids[id] = go;
    }
    // Queued before the children are visited, so a parent precedes its children in built_.
    // Children listed on a template instance are added to those the template made, and use this
    // file's ids.
    built_.push_back({go, &node, &ids, node.contains("template")});
    if (node.contains("children")) {
      if (!node["children"].is_array()) {
        ctx.field = "children";
        ctx.Fail("expected an array");
      }
      for (const Json& child : node["children"]) BuildNode(child, &go->transform(), ids, level + 1);
    }
    return go;
  }

  GameObject* BuildRoot(const Json& doc, Transform* parent) {
    return Checked([&] {
      GameObject* go = BuildNode(doc, parent, rootIds_);
      // Waits until the whole tree exists, so that every id is in the map before fields are read.
      Bind();
      return go;
    });
  }

  std::vector<GameObject*> BuildScene(const Json& doc) {
    return Checked([&] { return BuildSceneObjects(doc); });
  }

 private:
  // Every value is checked for its kind where it is read; a JSON type error
  // that still gets through is a content error of this file, not a crash.
  template <class F>
  std::invoke_result_t<F> Checked(F&& build) {
    try {
      return build();
    } catch (const Json::exception& e) {
      // Instantiate and Advance catch only ContentError, so a raw JSON exception would get past
      // them.
      throw ContentError(file_ + ": value of the wrong kind (" + e.what() + ")");
    }
  }

  std::vector<GameObject*> BuildSceneObjects(const Json& doc) {
    LoadContext ctx;
    ctx.file = file_;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      ctx.Fail("a scene needs an \"objects\" array");
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "name" && it.key() != "objects" && it.key() != "settings") {
        ctx.field = it.key();
        ctx.Fail("unknown scene key");
      }
    // Called only for its check; LoadSceneFromJson later reads the name without testing its kind.
    TextMember(doc, "name", "", ctx);
    std::vector<GameObject*> roots;
    // The roots share one id map, so ids must be unique across the scene and a field can refer to
    // an object under another root.
    for (const Json& node : doc["objects"]) roots.push_back(BuildNode(node, nullptr, rootIds_));
    Bind();
    return roots;
  }

  // Picks the label for error messages: the name, else the id, else the template key. It tests
  // each kind itself, because it runs before the node has been checked.
  LoadContext Ctx(const Json& node) const {
    LoadContext ctx;
    ctx.file = file_;
    ctx.world = &world_;
    if (node.is_object()) {
      if (node.contains("name") && node["name"].is_string())
        ctx.object = node["name"].get<std::string>();
      else if (node.contains("id") && node["id"].is_string())
        ctx.object = node["id"].get<std::string>();
      else if (node.contains("template") && node["template"].is_string())
        ctx.object = node["template"].get<std::string>();
    }
    return ctx;
  }

  void ApplyObjectKeys(const Json& node, GameObject* go, LoadContext& ctx) {
    // Returns false for an absent key, so the setter is skipped and a template's value stays. The
    // field name is cleared afterwards so that later errors don't blame this key.
    auto read = [&](const char* key, auto& value) {
      if (!node.contains(key)) return false;
      ctx.field = key;
      ReadField(node[key], value, ctx);
      ctx.field.clear();
      return true;
    };
    std::string s;
    if (read("name", s)) go->SetName(s);
    if (read("tag", s)) go->SetTag(s);
    int layer = 0;
    if (read("layer", layer)) go->SetLayer(layer);
    bool active = true;
    if (read("active", active)) go->SetActive(active);
    Vec3 v;
    if (read("position", v)) go->transform().SetLocalPosition(v);
    Quat q;
    if (read("rotation", q)) go->transform().SetLocalRotation(q);
    if (read("scale", v)) go->transform().SetLocalScale(v);
  }

  // Only creates the components and queues their fields. Reading them here would make a reference
  // to a component further down the file fail.
  void CreateComponents(const Built& b) {
    if (!b.doc->contains("components")) return;
    LoadContext ctx = Ctx(*b.doc);
    const Json& list = (*b.doc)["components"];
    if (!list.is_array()) {
      ctx.field = "components";
      ctx.Fail("expected an array");
    }
    for (const Json& cj : list) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        ctx.Fail("each component needs a \"type\"");
      std::string type = cj["type"].get<std::string>();
      const ComponentType* t = ComponentRegistry::Find(type);
      ctx.component = type;
      if (!t) ctx.Fail("unknown component type");
      Component* c = b.go->AddComponentInstance(t->create());
      c->SetTypeName(type);
      toBind_.push_back({c, t, &cj, b.ids, ctx.object});
    }
  }

  struct BindJob {
    Component* c;
    const ComponentType* type;
    const Json* doc;
    std::unordered_map<std::string, GameObject*>* ids;
    std::string object;
  };

  // Resolves references with the id map of the file the component came from. A key that is neither
  // "type", "enabled" nor a field of the type is an error.
  void BindFields(const BindJob& job) {
    LoadContext ctx;
    ctx.file = file_;
    ctx.world = &world_;
    ctx.object = job.object;
    ctx.component = job.type->name;
    ctx.ids = job.ids;
    for (auto it = job.doc->begin(); it != job.doc->end(); ++it) {
      if (it.key() == "type") continue;
      ctx.field = it.key();
      // Handled here rather than by readField, so a component type need not reflect it.
      if (it.key() == "enabled") {
        bool e = true;
        ReadField(it.value(), e, ctx);
        job.c->SetEnabled(e);
        continue;
      }
      bool known = false;
      ReadGuarded(ctx, [&] { known = job.type->readField(*job.c, it.key(), it.value(), ctx); });
      if (!known) ctx.Fail("unknown field");
    }
  }

  // The order is fixed: create every component, read every field, then apply overrides so that
  // they have the last word.
  void Bind() {
    for (const Built& b : built_)
      if (!b.fromTemplate) CreateComponents(b);
    // Extra components of template instances come after the template's own.
    for (const Built& b : built_)
      if (b.fromTemplate) CreateComponents(b);
    for (const BindJob& job : toBind_) BindFields(job);
    // Overrides on template instances: fields of the instance's components.
    for (auto& [go, node] : overrides_) {
      if (!node->contains("override")) continue;
      LoadContext ctx = Ctx(*node);
      // Override values are written in the outer file, so they can refer to its objects, which the
      // template itself can't see.
      ctx.ids = &rootIds_;
      const Json& ov = (*node)["override"];
      if (!ov.is_object()) {
        ctx.field = "override";
        ctx.Fail("expected {\"ComponentType\": {fields}}");
      }
      for (auto it = ov.begin(); it != ov.end(); ++it) {
        ctx.component = it.key();
        const ComponentType* t = ComponentRegistry::Find(it.key());
        if (!t) ctx.Fail("unknown component type");
        Component* target = nullptr;
        // Looks only at the instance's root object and takes the first match. A base type name
        // also matches a derived component, and a second component of the same type can't be
        // reached.
        for (auto& c : go->components())
          if (t->isInstance(*c)) {
            target = c.get();
            break;
          }
        if (!target) ctx.Fail("the template has no such component to override");
        if (!it.value().is_object()) ctx.Fail("expected an object of fields");
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
          ctx.field = f.key();
          if (f.key() == "enabled") {
            bool e = true;
            ReadField(f.value(), e, ctx);
            target->SetEnabled(e);
            continue;
          }
          bool known = false;
          ReadGuarded(ctx, [&] { known = t->readField(*target, f.key(), f.value(), ctx); });
          if (!known) ctx.Fail("unknown field");
        }
      }
    }
  }

  World& world_;
  std::string file_;
  int depth_ = 0;      // templates inside templates
  int baseLevel_ = 0;  // object level this builder's root sits at
  std::unordered_map<std::string, GameObject*> rootIds_;
  std::vector<Built> built_;
  std::vector<BindJob> toBind_;
  std::vector<std::pair<GameObject*, const Json*>> overrides_;
};

std::unordered_map<std::string, Json>& TemplateCache() {
  static std::unordered_map<std::string, Json> cache;
  return cache;
}

// "enemies/bat" passes and "../bat" fails; so does any key with two dots in a row, such as "a..b".
bool ValidKey(const std::string& key) {
  // Keys name files under content/templates; nothing may climb out of it.
  if (key.empty() || key.front() == '/' || key.find("..") != std::string::npos || key.find('\\') != std::string::npos)
    return false;
  return true;
}

}  // namespace

std::vector<GameObject*> SceneBuilder::BuildScene(World& world, const Json& scene, const std::string& file) {
  world.BeginConstruction();
  try {
    Builder b(world, file);
    auto roots = b.BuildScene(scene);
    world.EndConstruction();
    return roots;
  } catch (...) {
    world.AbortConstruction();
    throw;
  }
}

GameObject* SceneBuilder::BuildTree(World& world, const Json& root, const std::string& file, Transform* parent) {
  // Asked before BeginConstruction, which would make the answer true. If this build is nested in
  // another, a failure closes only its own bracket, and the outer caller decides whether to abort.
  bool outer = world.constructing();
  world.BeginConstruction();
  try {
    Builder b(world, file);
    GameObject* go = b.BuildRoot(root, parent);
    world.EndConstruction();
    return go;
  } catch (...) {
    if (!outer) {
      world.AbortConstruction();
    } else {
      world.EndConstruction();
    }
    throw;
  }
}

std::filesystem::path Templates::PathOf(const std::string& key) { return Content::Path("templates/" + key + ".json"); }

bool Templates::Exists(const std::string& key) {
  if (!ValidKey(key)) return false;
  // A cached template counts as existing without a look at the disk. The error_code overload below
  // makes a file system failure read as "no" instead of throwing.
  if (TemplateCache().count(key)) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(key), ec);
}

// The reference stays good while other templates are added, since the map doesn't move its
// elements, but ClearCache invalidates it and must not run during a build. A failed read throws
// before anything is cached.
const Json& Templates::Get(const std::string& key) {
  auto& cache = TemplateCache();
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (!ValidKey(key)) throw ContentError("invalid template key '" + key + "'");
  Json doc = Content::ReadJson(PathOf(key));
  return cache.emplace(key, std::move(doc)).first->second;
}

void Templates::ClearCache() { TemplateCache().clear(); }

// Returns null and logs when the content is bad; other exceptions pass through.
GameObject* Instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation, Transform* parent) {
  World& w = World::Current();
  try {
    const Json& doc = Templates::Get(tmpl.key);
    // Place it before Awake runs, so components see their real pose.
    bool outer = w.constructing();
    // A second bracket around BuildTree's own, so that construction is still open while the pose
    // is set below.
    w.BeginConstruction();
    GameObject* go = nullptr;
    try {
      go = SceneBuilder::BuildTree(w, doc, Content::Display(Templates::PathOf(tmpl.key)), parent);
      // The position and rotation are in world space. Without a parent, local and world space are
      // the same, so the local setters do.
      if (parent) {
        go->transform().SetPosition(position);
        go->transform().SetRotation(rotation);
      } else {
        go->transform().SetLocalPosition(position);
        go->transform().SetLocalRotation(rotation);
      }
    } catch (...) {
      if (!outer) w.AbortConstruction();
      throw;
    }
    w.EndConstruction();
    return go;
  } catch (const ContentError& e) {
    Log::Error(std::string("Instantiate failed: ") + e.what());
    return nullptr;
  }
}

// Keeps the pose written in the template, relative to the parent if there is one.
GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent) {
  try {
    const Json& doc = Templates::Get(tmpl.key);
    return SceneBuilder::BuildTree(World::Current(), doc, Content::Display(Templates::PathOf(tmpl.key)), parent);
  } catch (const ContentError& e) {
    Log::Error(std::string("Instantiate failed: ") + e.what());
    return nullptr;
  }
}

GameObject* Instantiate(const std::string& key, Vec3 position, Quat rotation, Transform* parent) {
  return Instantiate(TemplateRef{key}, position, rotation, parent);
}

// ---- scene manager ---------------------------------------------------

SceneManager::SceneManager(World& world) : world_(world) {
  // The callback captures this, so the destructor has to remove the system, and the world must
  // outlive the manager.
  system_ = world_.AddSystem(Phase::EndOfFrame, 100, "scene loading", [this] { Advance(); });
}

SceneManager::~SceneManager() { world_.RemoveSystem(system_); }

std::filesystem::path SceneManager::FindSceneFile(const std::string& name, std::string* whyNot) {
  std::filesystem::path dir = Content::Path("scenes");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return {};
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting makes the same file win every time when two scenes
  // share a name.
  std::sort(files.begin(), files.end());
  // File names come first and need no parsing: "arena" finds arena.json even if another file calls
  // itself "arena" inside. Only when no file name matches are the documents read.
  for (auto& f : files)
    if (f.stem() == name) return f;
  for (auto& f : files) {
    try {
      Json doc = Content::ReadJson(f);
      auto n = doc.is_object() ? doc.find("name") : doc.end();
      if (doc.is_object() && n != doc.end() && n->is_string() && n->get<std::string>() == name) return f;
      if (whyNot && doc.is_object() && n != doc.end() && !n->is_string())
        *whyNot += "; " + Content::Display(f) + ": field 'name': expected a string";
    } catch (const ContentError& e) {
      // A file that can't be read may well be the scene asked for: say so
      // rather than only that no scene has the name.
      if (whyNot) *whyNot += std::string("; ") + e.what();
    }
  }
  return {};
}

std::string SceneManager::NoSceneMessage(const std::string& name, const std::string& whyNot) {
  std::string msg = "no scene named '" + name + "' under " + Content::Display(Content::Path("scenes"));
  // Each entry in whyNot already begins with "; ", so the text joins on directly.
  if (!whyNot.empty()) msg += "; scene files that could not be read" + whyNot;
  return msg;
}

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> out;
  std::filesystem::path dir = Content::Path("scenes");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  for (auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    try {
      Json doc = Content::ReadJson(e.path());
      auto n = doc.is_object() ? doc.find("name") : doc.end();
      out.push_back(doc.is_object() && n != doc.end() && n->is_string() ? n->get<std::string>()
                                                                        : e.path().stem().string());
    } catch (const ContentError&) {
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

void SceneManager::LoadSceneFromJson(const Json& doc, const std::string& displayFile) {
  // Build the new scene beside the old one first, so a broken file leaves
  // the current scene untouched.
  std::vector<GameObject*> old;
  // Listed before the build, because afterwards the new roots would be among the world's objects
  // too. Persistent roots are left out and survive the change.
  for (auto& go : world_.objects())
    if (go->IsAlive() && !go->transform().parent() && !go->persistent()) old.push_back(go.get());
  // Uses Builder directly, as SceneBuilder::BuildScene would end its construction bracket before
  // the old scene was gone.
  world_.BeginConstruction();
  try {
    Builder b(world_, displayFile);
    b.BuildScene(doc);
  } catch (...) {
    world_.AbortConstruction();
    throw;
  }
  for (GameObject* go : old) world_.Destroy(go);
  // The old objects are flushed while construction is still open, so the new scene isn't completed
  // beside them.
  world_.FlushDestroyed();
  auto n = doc.find("name");  // checked by the builder: a string when present
  // Without a name the file's stem is used: "scenes/cave.json" becomes "cave".
  active_ = n != doc.end() ? n->get<std::string>() : std::filesystem::path(displayFile).stem().string();
  world_.EndConstruction();
  // Comes last, so listeners find the active name set and construction ended.
  sceneLoaded.Invoke(active_);
}

void SceneManager::LoadSceneNow(const std::string& name) {
  std::string whyNot;
  auto file = FindSceneFile(name, &whyNot);
  if (file.empty()) throw ContentError(NoSceneMessage(name, whyNot));
  LoadSceneFromJson(Content::ReadJson(file), Content::Display(file));
}

void SceneManager::LoadScene(const std::string& name) {
  (void)LoadSceneAsync(name);
  // Skips the two preparing stages. The document is still null, so Advance reads it and goes
  // straight on to the swap in the same call.
  stage_ = 2;  // swap at the end of this frame
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  if (pending_) {
    Log::Warning("A scene is already loading; '" + name + "' waits behind it");
  }
  pending_ = op;
  pendingDoc_ = Json();
  stage_ = 0;
  return op;
}

// Moves a load on by one stage per call: the first reads the file (0.5), the second only reports
// 0.9, the third swaps. While allowSceneActivation is false it stays at 0.9 and the old scene
// keeps running.
void SceneManager::Advance() {
  if (!pending_) return;
  // Keeps the operation alive after pending_ is cleared, so its result can still be filled in.
  auto op = pending_;
  try {
    if (stage_ == 0 || pendingDoc_.is_null()) {
      std::string whyNot;
      auto file = FindSceneFile(op->sceneName, &whyNot);
      if (file.empty()) throw ContentError(NoSceneMessage(op->sceneName, whyNot));
      pendingDoc_ = Content::ReadJson(file);
      pendingFile_ = Content::Display(file);
      op->progress = 0.5f;
      if (stage_ == 0) {
        stage_ = 1;
        return;
      }
    }
    if (stage_ == 1) {
      op->progress = 0.9f;
      stage_ = 2;
      return;
    }
    if (!op->allowSceneActivation) return;
    // Cleared before the swap so that a sceneLoaded listener can request another scene without
    // this load wiping the request afterwards.
    pending_ = nullptr;
    Json doc = std::move(pendingDoc_);
    pendingDoc_ = Json();
    LoadSceneFromJson(doc, pendingFile_);
    op->progress = 1.0f;
    op->isDone = true;
  } catch (const ContentError& e) {
    // Dropping the request prevents a retry every frame. isDone is set on failure too, so callers
    // waiting for it must look at error to tell the outcomes apart.
    pending_ = nullptr;
    pendingDoc_ = Json();
    op->error = e.what();
    op->isDone = true;
    Log::Error(std::string("Scene load failed: ") + e.what());
  }
}

}  // namespace eng
