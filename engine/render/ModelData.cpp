/*
 * Turns a model's JSON into a tree of named parts and their shapes, and keeps parsed models in a
 * cache. ModelLibrary::Find checks the key, looks in the cache, then reads the file and hands it
 * to ModelData::Parse, which walks it with one Reader. The Reader carries the palette, the part
 * names seen so far and the path of the current field, so a failure anywhere in the tree can say
 * where it happened. Failures travel as ContentError and become Find's error text.
 */
#include "engine/render/ModelData.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/runtime/Fields.h"

namespace eng {

namespace {

// Lives for one Parse call. ctx.field must name the value being read before anything can fail, and
// each method puts back the path it was given when it succeeds. Code after ctx.Fail relies on it
// not returning.
struct Reader {
  LoadContext ctx;
  std::map<std::string, Color> palette;
  std::set<std::string> names;

  void OnlyFields(const Json& j, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) ctx.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; })) {
        // At the top level the path is empty, so the key stands alone; deeper down it is appended,
        // as in "parts[0].shapes[1].colour".
        std::string base = ctx.field;
        ctx.field = base.empty() ? it.key() : base + "." + it.key();
        ctx.Fail("unknown field");
      }
  }

  template <class T>
  void Read(const Json& j, const char* name, T& out) {
    // An absent field leaves out untouched, so the default of the struct stays.
    if (!j.contains(name)) return;
    std::string base = ctx.field;
    ctx.field = base.empty() ? name : base + "." + name;
    ReadField(j[name], out, ctx);
    ctx.field = base;
  }

  Color ReadColor(const Json& j) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      // A string that does not start with '#' is a palette name; all other values, the empty
      // string included, go to ReadField.
      if (!s.empty() && s[0] != '#') {
        auto it = palette.find(s);
        if (it == palette.end()) ctx.Fail("no palette colour named '" + s + "'");
        return it->second;
      }
    }
    Color c;
    ReadField(j, c, ctx);
    return c;
  }

  ModelShape Shape(const Json& j) {
    OnlyFields(j, {"shape", "offset", "rotation", "size", "color"});
    ModelShape s;
    std::string base = ctx.field;
    ctx.field = base + ".shape";
    if (!j.contains("shape") || !j["shape"].is_string()) ctx.Fail("missing shape");
    std::string kind = j["shape"].get<std::string>();
    static const std::map<std::string, ShapeKind> kinds{{"box", ShapeKind::Box},
                                                        {"sphere", ShapeKind::Sphere},
                                                        {"cylinder", ShapeKind::Cylinder},
                                                        {"capsule", ShapeKind::Capsule},
                                                        {"cone", ShapeKind::Cone}};
    auto k = kinds.find(kind);
    if (k == kinds.end()) ctx.Fail("unknown shape '" + kind + "'");
    s.kind = k->second;
    ctx.field = base;
    Read(j, "offset", s.offset);
    Read(j, "rotation", s.rotation);
    Read(j, "size", s.size);
    // Written as a negation so that NaN is refused too.
    if (!(s.size.x > 0 && s.size.y > 0 && s.size.z > 0)) {
      ctx.field = base + ".size";
      ctx.Fail("every size must be above zero");
    }
    if (j.contains("color")) {
      ctx.field = base + ".color";
      s.color = ReadColor(j["color"]);
      ctx.field = base;
    }
    return s;
  }

  // Calls itself for the children, so parts nest to the depth the document has. An error deep down
  // reads like "parts[0].children[1].shapes[2].size".
  ModelPart Part(const Json& j) {
    OnlyFields(j, {"name", "position", "rotation", "shapes", "children"});
    ModelPart p;
    std::string base = ctx.field;
    Read(j, "name", p.name);
    if (p.name.empty()) {
      ctx.field = base + ".name";
      ctx.Fail("every part needs a name");
    }
    // The set is shared by the whole document, so a name may not return even in another branch of
    // the tree.
    if (!names.insert(p.name).second) {
      ctx.field = base + ".name";
      ctx.Fail("part name '" + p.name + "' is used twice");
    }
    Read(j, "position", p.position);
    Read(j, "rotation", p.rotation);
    if (j.contains("shapes")) {
      if (!j["shapes"].is_array()) {
        ctx.field = base + ".shapes";
        ctx.Fail("expected an array");
      }
      for (size_t i = 0; i < j["shapes"].size(); ++i) {
        ctx.field = base + ".shapes[" + std::to_string(i) + "]";
        p.shapes.push_back(Shape(j["shapes"][i]));
      }
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) {
        ctx.field = base + ".children";
        ctx.Fail("expected an array");
      }
      for (size_t i = 0; i < j["children"].size(); ++i) {
        ctx.field = base + ".children[" + std::to_string(i) + "]";
        p.children.push_back(Part(j["children"][i]));
      }
    }
    ctx.field = base;
    return p;
  }
};

// Depth first, each parent ahead of its children: a part "body" holding "head" and "tail" gives
// body, head, tail.
void CollectNames(const ModelPart& p, std::vector<std::string>& out) {
  out.push_back(p.name);
  for (const auto& c : p.children) CollectNames(c, out);
}

}  // namespace

std::vector<std::string> ModelData::PartNames() const {
  std::vector<std::string> out;
  for (const auto& p : parts) CollectNames(p, out);
  return out;
}

ModelData ModelData::Parse(const Json& doc, const std::string& key, const std::string& file) {
  Reader r;
  r.ctx.file = file;
  r.ctx.object = key;
  r.OnlyFields(doc, {"palette", "scale", "shadowRadius", "parts"});
  ModelData m;
  m.key = key;
  // The palette has to be read before the parts, because ReadColor looks names up in it. Its own
  // entries go straight to ReadField, so they cannot refer to one another by name.
  if (doc.contains("palette")) {
    const Json& pal = doc["palette"];
    r.ctx.field = "palette";
    if (!pal.is_object()) r.ctx.Fail("expected an object of colours");
    for (auto it = pal.begin(); it != pal.end(); ++it) {
      r.ctx.field = "palette." + it.key();
      Color c;
      ReadField(it.value(), c, r.ctx);
      r.palette[it.key()] = c;
    }
    // Without this, an error in the scale would be reported under the last palette entry.
    r.ctx.field.clear();
  }
  r.Read(doc, "scale", m.scale);
  r.Read(doc, "shadowRadius", m.shadowRadius);
  if (!(m.scale > 0)) {
    r.ctx.field = "scale";
    r.ctx.Fail("must be above zero");
  }
  r.ctx.field = "parts";
  if (!doc.contains("parts") || !doc["parts"].is_array() || doc["parts"].empty())
    r.ctx.Fail("a model needs a non-empty array of parts");
  for (size_t i = 0; i < doc["parts"].size(); ++i) {
    r.ctx.field = "parts[" + std::to_string(i) + "]";
    m.parts.push_back(r.Part(doc["parts"][i]));
  }
  return m;
}

// Accepts keys such as "animals/horse". Refused are an empty key, a leading slash, backslashes,
// doubled slashes and "." or ".." as a path element. A trailing slash is caught by part.empty(),
// since the path then ends in an empty element.
bool IsValidModelKey(const std::string& key) {
  if (key.empty() || key.front() == '/' || key.find('\\') != std::string::npos || key.find("//") != std::string::npos)
    return false;
  std::filesystem::path p(key);
  for (const auto& part : p)
    if (part == ".." || part == "." || part.empty()) return false;
  return true;
}

namespace {
// The map owns the models. Pointers returned by Find stay good while other models are added, but
// ClearCache destroys what they point to.
std::map<std::string, std::unique_ptr<ModelData>>& Cache() {
  static std::map<std::string, std::unique_ptr<ModelData>> cache;
  return cache;
}
}  // namespace

std::filesystem::path ModelLibrary::PathOf(const std::string& key) { return Content::Path("models/" + key + ".json"); }

bool ModelLibrary::Exists(const std::string& key) {
  std::error_code ec;
  // The key is checked before the disk is touched, and with the error code a failed file query
  // gives false instead of throwing.
  return IsValidModelKey(key) && std::filesystem::is_regular_file(PathOf(key), ec);
}

// Returns null and fills error on failure; on success error is left as it was. Failures are not
// cached, so a later call tries the file again.
const ModelData* ModelLibrary::Find(const std::string& key, std::string& error) {
  if (!IsValidModelKey(key)) {
    error = "invalid model key '" + key + "'";
    return nullptr;
  }
  // Cached by full path, so a test that moves the content root gets its own.
  std::string path = PathOf(key).string();
  auto& cache = Cache();
  auto it = cache.find(path);
  // A hit returns without looking at the disk, so an edited file is seen only after ClearCache.
  if (it != cache.end()) return it->second.get();
  if (!Exists(key)) {
    error = "no model '" + key + "' (" + Content::Display(PathOf(key)) + ")";
    return nullptr;
  }
  try {
    Json doc = Content::ReadJson(PathOf(key));
    auto m = std::make_unique<ModelData>(ModelData::Parse(doc, key, Content::Display(PathOf(key))));
    return cache.emplace(path, std::move(m)).first->second.get();
  } catch (const ContentError& e) {
    error = e.what();
    return nullptr;
  }
}

std::vector<std::string> ModelLibrary::Keys() {
  std::vector<std::string> keys;
  std::filesystem::path dir = Content::Path("models");
  std::error_code ec;
  // A missing models folder gives an empty list.
  if (!std::filesystem::is_directory(dir, ec)) return keys;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") {
      // Yields the form Find takes, with forward slashes and no extension:
      // "models/animals/horse.json" becomes "animals/horse".
      std::string rel = std::filesystem::relative(e.path(), dir).replace_extension().generic_string();
      keys.push_back(rel);
    }
  // Directory iteration has no fixed order, so sorting keeps the list the same between runs.
  std::sort(keys.begin(), keys.end());
  return keys;
}

void ModelLibrary::ClearCache() { Cache().clear(); }

}  // namespace eng
