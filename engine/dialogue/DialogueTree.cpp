/*
 * Reads dialogue trees from JSON, checks them, and keeps them by key for a world. Parse builds the
 * nodes first and then turns output ids into indexes into the node list, so running a dialogue
 * needs no lookup by id. The library calls it through LoadFile on the first Get of a key and hands
 * out pointers to trees it owns. Find wraps Get for callers that want null instead of an
 * exception.
 */
#include "engine/dialogue/DialogueTree.h"

#include <algorithm>
#include <set>

#include "engine/runtime/Content.h"
#include "engine/runtime/Log.h"

namespace eng {

namespace {

// Errors inside a node name it: "file: node 'greet': field: what".
LoadContext NodeContext(const std::string& file, const std::string& node, World* world) {
  LoadContext ctx;
  ctx.file = file + ": node '" + node + "'";
  ctx.world = world;
  return ctx;
}

}  // namespace

// Linear search, giving -1 when no node has the id. During parsing this works only after the first
// pass has created the nodes.
int DialogueTree::IndexOf(const std::string& id) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i]->id == id) return static_cast<int>(i);
  return -1;
}

// Returns a complete tree or throws. Each Fail must leave the function, because the lines after it
// use the value just checked.
std::unique_ptr<DialogueTree> DialogueTree::Parse(const Json& doc, const std::string& key, const std::string& file,
                                                  World* world) {
  auto tree = std::make_unique<DialogueTree>();
  tree->key = key;
  tree->file = file;
  LoadContext top;
  top.file = file;
  top.world = world;
  if (!doc.is_object()) top.Fail("a dialogue tree is an object with \"nodes\"");
  // Unknown top-level keys are refused, so a misspelled "start" is reported instead of silently
  // starting at node 0.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "actors" && it.key() != "variables" && it.key() != "start" && it.key() != "nodes") {
      top.field = it.key();
      top.Fail("unknown field");
    }
  // Actors are read before the nodes, wherever they stand in the JSON, because each node's actor
  // is checked against this list.
  if (doc.contains("actors")) {
    top.field = "actors";
    ReadField(doc["actors"], tree->actors, top);
    for (const std::string& a : tree->actors)
      if (a.empty()) top.Fail("an actor needs a name");
  }
  if (doc.contains("variables")) {
    top.field = "variables";
    ReadField(doc["variables"], tree->variables, top);
  }
  top.field = "nodes";
  if (!doc.contains("nodes") || !doc["nodes"].is_array() || doc["nodes"].empty())
    top.Fail("a dialogue tree needs at least one node");

  // First every node with its own fields, then the links between them.
  const Json& list = doc["nodes"];
  std::set<std::string> ids;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& j = list[i];
    // Until the id is known to be good, errors name the node by position, such as "#2" for the
    // third one. After the checks below, label holds the id itself.
    std::string label = "#" + std::to_string(i);
    if (j.is_object() && j.contains("id") && j["id"].is_string()) label = j["id"].get<std::string>();
    LoadContext ctx = NodeContext(file, label, world);
    if (!j.is_object()) ctx.Fail("a node is an object");
    if (!j.contains("id") || !j["id"].is_string() || label.empty()) ctx.Fail("a node needs an \"id\"");
    // insert reports false for an id already seen. Ids must be unique because IndexOf returns the
    // first match.
    if (!ids.insert(label).second) ctx.Fail("a second node with this id");
    if (!j.contains("type") || !j["type"].is_string()) ctx.Fail("a node needs a \"type\"");
    std::unique_ptr<DialogueNode> node = DialogueNodes::Create(j["type"].get<std::string>(), j, ctx);
    node->id = label;
    if (j.contains("actor")) {
      ctx.field = "actor";
      ReadField(j["actor"], node->actor, ctx);
      if (!node->actor.empty() &&
          std::find(tree->actors.begin(), tree->actors.end(), node->actor) == tree->actors.end())
        ctx.Fail("actor '" + node->actor + "' is not one of the tree's actors");
      ctx.field.clear();
    }
    tree->nodes.push_back(std::move(node));
  }
  // A separate pass lets an output name a node further down the list, or its own node. Both lists
  // have the same order, so index i means the same node in each.
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& j = list[i];
    DialogueNode& node = *tree->nodes[i];
    LoadContext ctx = NodeContext(file, node.id, world);
    if (j.contains("outputs")) {
      ctx.field = "outputs";
      const Json& outs = j["outputs"];
      if (!outs.is_array()) ctx.Fail("expected an array of node ids");
      if (node.MaxOutputs() >= 0 && static_cast<int>(outs.size()) > node.MaxOutputs())
        ctx.Fail("this node has at most " + std::to_string(node.MaxOutputs()) + " outputs");
      for (const Json& o : outs) {
        if (o.is_null()) {
          // A null keeps its place: ["a", null, "b"] puts b at output 2, with output 1 ending the
          // dialogue.
          node.outputs.push_back(-1);
          continue;
        }
        if (!o.is_string()) ctx.Fail("expected a node id or null");
        int target = tree->IndexOf(o.get<std::string>());
        if (target < 0) ctx.Fail("no node '" + o.get<std::string>() + "'");
        node.outputs.push_back(target);
      }
      ctx.field.clear();
    }
    // By now this node's own outputs are resolved, so the check can use them. Nodes later in the
    // list are not linked yet.
    node.Validate(ctx);
  }
  if (doc.contains("start")) {
    top.field = "start";
    if (!doc["start"].is_string()) top.Fail("expected a node id");
    tree->start = tree->IndexOf(doc["start"].get<std::string>());
    if (tree->start < 0) top.Fail("no node '" + doc["start"].get<std::string>() + "'");
  }
  return tree;
}

std::unique_ptr<DialogueTree> DialogueTree::LoadFile(const std::filesystem::path& path, const std::string& key,
                                                     World* world) {
  Json doc = Content::ReadJson(path);
  return Parse(doc, key, Content::Display(path), world);
}

std::filesystem::path DialogueLibrary::Folder() { return Content::Path("dialogues"); }

// A tree is cached only after it has loaded, so a failed key is read again on the next call. The
// reference stays good until Clear, or until Add replaces the same key.
const DialogueTree& DialogueLibrary::Get(const std::string& key) {
  if (auto it = trees_.find(key); it != trees_.end()) return *it->second;
  if (key.empty() || key.find("..") != std::string::npos) throw ContentError("no dialogue tree '" + key + "'");
  std::filesystem::path path = Folder() / (key + ".json");
  auto tree = DialogueTree::LoadFile(path, key, &world_);
  // Moving the unique_ptr into the map does not move the tree, so this reference remains valid.
  const DialogueTree& ref = *tree;
  trees_[key] = std::move(tree);
  return ref;
}

// Only ContentError becomes null; other exceptions pass through to the caller.
const DialogueTree* DialogueLibrary::Find(const std::string& key) {
  try {
    return &Get(key);
  } catch (const ContentError& e) {
    Log::Error(std::string("Dialogue tree '") + key + "' cannot be used: " + e.what());
    return nullptr;
  }
}

std::vector<const DialogueTree*> DialogueLibrary::LoadAll() {
  std::vector<const DialogueTree*> out;
  std::filesystem::path folder = Folder();
  if (!std::filesystem::is_directory(folder)) return out;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting makes the result, and which broken tree is reported
  // first, repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    // The key is the path below the folder without its extension, with forward slashes on every
    // platform: town/greet.json gives "town/greet".
    std::string key = std::filesystem::relative(f, folder).replace_extension().generic_string();
    out.push_back(&Get(key));
  }
  return out;
}

// A tree already stored under this key is destroyed, so pointers to it must no longer be in use.
void DialogueLibrary::Add(std::unique_ptr<DialogueTree> tree) {
  std::string key = tree->key;
  trees_[key] = std::move(tree);
}

}  // namespace eng
