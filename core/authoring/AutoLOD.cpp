/*
 * Adds, refreshes or removes LODGroup components by walking the nested children arrays of a
 * template document in place. A group refers to its renderers by id, so the ids in use are
 * collected first and children without one are given a new one along the way. The root is only a
 * starting point: groups are set on or removed from its descendants, never the root itself.
 */
#include "core/authoring/AutoLOD.h"

#include <cctype>
#include <set>
#include <string>

namespace {

// Gives null when children is absent or not an array, which callers treat as a leaf.
eng::Json* ChildrenOf(eng::Json& obj) {
  auto it = obj.find("children");
  return it != obj.end() && it->is_array() ? &*it : nullptr;
}

void CollectIds(const eng::Json& obj, std::set<std::string>& ids) {
  if (obj.contains("id") && obj["id"].is_string()) ids.insert(obj["id"].get<std::string>());
  if (obj.contains("children") && obj["children"].is_array())
    for (const auto& c : obj["children"]) CollectIds(c, ids);
}

// The object's id, given one (unique in the document) when it has none.
std::string EnsureId(eng::Json& obj, std::set<std::string>& ids) {
  if (obj.contains("id") && obj["id"].is_string()) return obj["id"].get<std::string>();
  // The name "Body 1" becomes "Body_1", and if that is taken, "Body_1_2", then "Body_1_3".
  std::string base = obj.value("name", std::string("lod"));
  for (char& c : base)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  std::string id = base;
  for (int n = 2; ids.count(id); ++n) id = base + "_" + std::to_string(n);
  ids.insert(id);
  obj["id"] = id;
  return id;
}

// Child order decides the level: the first child gets thresholds[0], the last thresholds[2]. Any
// other number of children leaves the object untouched.
void GiveLevels(eng::Json& obj, const float (&thresholds)[3], std::set<std::string>& ids) {
  eng::Json* kids = ChildrenOf(obj);
  if (!kids || kids->size() != 3) return;
  eng::Json lods = eng::Json::array();
  for (size_t i = 0; i < 3; ++i)
    lods.push_back({{"screenRelativeTransitionHeight", thresholds[i]},
                    {"renderers", eng::Json::array({{{"ref", EnsureId((*kids)[i], ids)}}})}});
  if (!obj.contains("components") || !obj["components"].is_array()) obj["components"] = eng::Json::array();
  for (auto& c : obj["components"])
    if (c.value("type", std::string()) == "LODGroup") {
      // An existing group keeps its other fields and only has its levels replaced, so repeated
      // runs do not stack groups.
      c["lods"] = lods;
      return;
    }
  obj["components"].push_back({{"type", "LODGroup"}, {"lods", lods}});
}

void InChildren(eng::Json& obj, std::set<std::string>& ids) {
  static const float kNested[3] = {1.0f, 0.5f, 0.1f};
  eng::Json* kids = ChildrenOf(obj);
  if (!kids) return;
  for (auto& child : *kids) {
    GiveLevels(child, kNested, ids);
    InChildren(child, ids);
  }
}

void RemoveIn(eng::Json& obj) {
  eng::Json* kids = ChildrenOf(obj);
  if (!kids) return;
  for (auto& child : *kids) {
    if (child.contains("components") && child["components"].is_array()) {
      auto& comps = child["components"];
      // Goes backwards because erasing shifts the later entries down, which would make a forward
      // loop skip one.
      for (size_t i = comps.size(); i-- > 0;)
        if (comps[i].value("type", std::string()) == "LODGroup") comps.erase(i);
    }
    RemoveIn(child);
  }
}

}  // namespace

void AutoLOD::SetLOD(eng::Json& root) {
  static const float kTop[3] = {0.76f, 0.28f, 0.06f};
  std::set<std::string> ids;
  CollectIds(root, ids);
  eng::Json* kids = ChildrenOf(root);
  if (!kids) return;
  for (auto& child : *kids) {
    GiveLevels(child, kTop, ids);
    InChildren(child, ids);
  }
}

void AutoLOD::AddComponentInChildrenOfType(eng::Json& obj) {
  std::set<std::string> ids;
  CollectIds(obj, ids);
  // Starts at the direct children, so running this after SetLOD replaces their 0.76, 0.28, 0.06
  // with 1.0, 0.5, 0.1.
  InChildren(obj, ids);
}

void AutoLOD::RemoveComponentLOD(eng::Json& root) { RemoveIn(root); }
