/*
 * Reads the field kinds that need lookups or several input forms: colours, template keys, object
 * references and scene events. Readers report bad input through LoadContext::Fail, which throws,
 * so the lines after a check may rely on it. Scene events are bound at load, when their type and
 * method names are checked, but reach their components through handles when raised.
 */
#include "engine/runtime/Fields.h"

#include <cstdlib>
#include <memory>

#include "engine/runtime/Assets.h"
#include "engine/runtime/Registry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/World.h"

namespace eng {

// Adds only the parts that are set: file content/a.json, object rex and field size give
// "content/a.json: object 'rex' field 'size'".
std::string LoadContext::Where() const {
  std::string w = file.empty() ? std::string("<content>") : file;
  if (!object.empty()) w += ": object '" + object + "'";
  if (!component.empty()) w += " component '" + component + "'";
  if (!field.empty()) w += " field '" + field + "'";
  return w;
}

void LoadContext::Fail(const std::string& what) const { throw ContentError(Where() + ": " + what); }

// Null for an unknown id and also when the context carries no id map, as in
// AssetDatabase::LoadFiles; the handle reader turns either into a broken reference error.
GameObject* LoadContext::ResolveObject(const std::string& id) const {
  if (!ids) return nullptr;
  auto it = ids->find(id);
  return it == ids->end() ? nullptr : it->second;
}

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // Seven characters are the # and three hex pairs; nine add an alpha pair.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("expected a colour like \"#rrggbb\"");
    // strtol would quietly stop at a bad digit, so every digit is checked beforehand.
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) ctx.Fail("expected a colour like \"#rrggbb\"");
    // "#ff8000" has pairs at 1, 3 and 5, giving 1, 128/255 (about 0.502) and 0, with alpha 1.
    auto byte = [&](size_t i) { return std::strtol(s.substr(i, 2).c_str(), nullptr, 16) / 255.0f; };
    out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha stays 1 when three numbers are given. Array values are checked for float range only,
    // not held to 0..1 here.
    float v[4] = {1, 1, 1, 1};
    detail::ReadFloats(j, v, static_cast<int>(j.size()), ctx);
    out = Color(v[0], v[1], v[2], v[3]);
    return;
  }
  ctx.Fail("expected a colour: [r, g, b(, a)] or \"#rrggbb\"");
}

void FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) ctx.Fail("expected a template key");
  std::string key = j.get<std::string>();
  // An empty key means no template and passes; a misspelt one fails at load rather than at first
  // use.
  if (!key.empty() && !Templates::Exists(key)) ctx.Fail("no template '" + key + "'");
  out.key = key;
}

void FieldCodec<Handle<GameObject>>::Read(const Json& j, Handle<GameObject>& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) ctx.Fail("expected {\"ref\": \"objectId\"}");
  std::string id = j["ref"].get<std::string>();
  GameObject* go = ctx.ResolveObject(id);
  if (!go) ctx.Fail("broken reference to object '" + id + "'");
  out = go;
}

namespace {
// {"instance": "TypeName", "method": "Name"}: the live component of that
// type, wherever it sits. A scene binds a persistent manager this way, since
// the manager's object belongs to the scene that first created it. The
// component is looked up when the event is raised and kept while it lives.
void ReadInstanceBinding(const Json& b, SceneEvent& out, LoadContext& ctx) {
  // Indexing "instance" directly relies on the caller having found that key in an object.
  if (!b["instance"].is_string() || !b.contains("method") || !b["method"].is_string())
    ctx.Fail("expected {\"instance\": \"ComponentType\", \"method\": \"Name\"}");
  std::string typeName = b["instance"].get<std::string>();
  std::string method = b["method"].get<std::string>();
  const ComponentType* t = ComponentRegistry::Find(typeName);
  if (!t) ctx.Fail("no component type '" + typeName + "'");
  if (!t->hasMethod(method)) ctx.Fail("component type '" + typeName + "' has no method '" + method + "'");
  // Shared because SceneEvent::Invoke runs copies of its listeners: a handle stored in the
  // listener itself would be remembered only in the copy and lost after the raise.
  auto found = std::make_shared<Handle<Component>>();
  out.AddListener([t, method, found]() {
    // Null before the first successful search and once the component is gone, so both cases search
    // again. With no current world or no match, the raise does nothing.
    Component* live = found->get();
    if (!live)
      if (World* w = World::TryCurrent())
        for (Component* c : w->FindObjectsOfType<Component>())
          if (t->isInstance(*c)) {
            live = c;
            *found = Handle<Component>(c);
            break;
          }
    if (live) t->call(*live, method);
  });
}
}  // namespace

void FieldCodec<SceneEvent>::Read(const Json& j, SceneEvent& out, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected an array of {\"ref\", \"method\"}");
  // Reading replaces earlier bindings, so reading the field twice does not double the calls.
  out.RemoveAllListeners();
  for (const Json& b : j) {
    if (b.is_object() && b.contains("instance")) {
      ReadInstanceBinding(b, out, ctx);
      continue;
    }
    if (!b.is_object() || !b.contains("ref") || !b.contains("method") || !b["method"].is_string())
      ctx.Fail("expected {\"ref\": \"objectId\", \"method\": \"Name\"}");
    Handle<GameObject> target;
    // The whole binding is passed, as the handle reader looks only at "ref". It also throws on an
    // unknown object, so `target` can be used below.
    FieldCodec<Handle<GameObject>>::Read(b, target, ctx);
    std::string method = b["method"].get<std::string>();
    std::string compName;
    if (auto c = b.find("component"); c != b.end()) {
      if (!c->is_string()) ctx.Fail("expected {\"ref\": \"objectId\", \"method\": \"Name\", \"component\": \"Type\"}");
      compName = c->get<std::string>();
    }
    Component* found = nullptr;
    // Binds only the first component, in the object's order, that has the method and, if
    // "component" is given, that type name. When two components share a method name, "component"
    // picks between them.
    for (auto& c : target->components()) {
      const ComponentType* t = ComponentRegistry::FindFor(*c);
      if (!t || (!compName.empty() && t->name != compName) || !t->hasMethod(method)) continue;
      found = c.get();
      Handle<Component> h(found);
      // Captures a handle, not the plain pointer, since the component may be destroyed before the
      // event is raised; the call is then skipped.
      out.AddListener([h, method, t]() {
        if (Component* live = h.get()) t->call(*live, method);
      });
      break;
    }
    if (!found) ctx.Fail("object '" + target->name() + "' has no component for method '" + method + "'");
  }
}

// Falls back to the current world when the context names none. With neither, the result is null,
// which the AssetRef reader reports as a missing asset.
const Asset* FindAssetById(World* world, const std::string& id, const std::type_info&, bool (*matches)(const Asset*)) {
  World* w = world ? world : World::TryCurrent();
  if (!w) return nullptr;
  return w->Service<AssetDatabase>().FindAny(id, matches);
}

}  // namespace eng
