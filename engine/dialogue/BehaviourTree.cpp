/*
 * Parses behaviour trees from JSON, caches them per world and runs them for a component.
 * BehaviourLibrary owns the parsed trees, and each owner holds only a pointer to one, so owners of
 * the same key share its nodes. What differs between owners, such as the child a composite stopped
 * at and actions awaiting their callback, lives in the owner's maps, keyed by node address. Tick
 * loads the tree when the key has changed, then walks from the root, resuming where the last pass
 * returned Running.
 */
#include "engine/dialogue/BehaviourTree.h"

#include <algorithm>
#include <set>

#include "engine/dialogue/Blackboard.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace eng {

namespace {

// Every node is checked where it stands: errors read "file: node 'id': ...".
std::unique_ptr<BtNode> ParseNode(const Json& j, const std::string& file, const std::string& path, World* world,
                                  std::set<std::string>& ids, int depth, int& count) {
  // Until a valid id is found, errors name the node by its position: the second child of "ready"
  // is "ready/1". That is why the label is worked out before the checks that can fail.
  std::string label = path;
  if (j.is_object() && j.contains("id") && j["id"].is_string() && !j["id"].get<std::string>().empty())
    label = j["id"].get<std::string>();
  LoadContext ctx;
  ctx.file = file + ": node '" + label + "'";
  ctx.world = world;
  // The root is at depth 0, so 65 levels pass. The limit bounds the recursion of this function
  // and, later, of TickNode.
  if (depth > 64) ctx.Fail("the tree is nested too deeply");
  if (!j.is_object()) ctx.Fail("a node is an object");
  if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty())
    ctx.Fail("a node needs an \"id\"");
  // The set is shared by the whole parse, so ids are unique across the tree and not just among
  // siblings.
  if (!ids.insert(label).second) ctx.Fail("a second node with this id");
  if (!j.contains("type") || !j["type"].is_string()) ctx.Fail("a node needs a \"type\"");
  std::string type = j["type"].get<std::string>();
  auto node = std::make_unique<BtNode>();
  node->id = label;
  ++count;
  // Rejects keys outside the given names, "id" and "type", so a misspelt field is an error instead
  // of being silently ignored.
  auto allow = [&](std::initializer_list<const char*> names) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "id" && it.key() != "type" &&
          std::none_of(names.begin(), names.end(), [&](const char* n) { return it.key() == n; })) {
        ctx.field = it.key();
        ctx.Fail("unknown field");
      }
  };
  if (type == "Sequence" || type == "Selector") {
    allow({"children"});
    node->kind = type == "Sequence" ? BtNode::Kind::Sequence : BtNode::Kind::Selector;
    if (!j.contains("children") || !j["children"].is_array() || j["children"].empty())
      ctx.Fail("a " + type + " needs \"children\"");
    const Json& kids = j["children"];
    for (size_t i = 0; i < kids.size(); ++i)
      node->children.push_back(ParseNode(kids[i], file, label + "/" + std::to_string(i), world, ids, depth + 1, count));
  } else if (type == "Condition") {
    allow({"condition"});
    node->kind = BtNode::Kind::Condition;
    ctx.field = "condition";
    if (!j.contains("condition")) ctx.Fail("a condition node needs a \"condition\"");
    ReadField(j["condition"], node->condition, ctx);
    // The field can be present and still yield no task. TickNode calls the condition without a
    // null check, so an empty one must not get past here.
    if (!node->condition) ctx.Fail("a condition node needs a \"condition\"");
  } else if (type == "Action") {
    allow({"action"});
    node->kind = BtNode::Kind::Action;
    ctx.field = "action";
    if (!j.contains("action")) ctx.Fail("an action node needs an \"action\"");
    ReadField(j["action"], node->action, ctx);
    if (!node->action) ctx.Fail("an action node needs an \"action\"");
  } else {
    ctx.Fail("unknown node type '" + type + "'");
  }
  return node;
}

}  // namespace

std::unique_ptr<BehaviourTree> BehaviourTree::Parse(const Json& doc, const std::string& key, const std::string& file,
                                                    World* world) {
  LoadContext top;
  top.file = file;
  top.world = world;
  if (!doc.is_object() || !doc.contains("root")) top.Fail("a behaviour tree is an object with a \"root\" node");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "root") {
      top.field = it.key();
      top.Fail("unknown field");
    }
  auto tree = std::make_unique<BehaviourTree>();
  tree->key = key;
  tree->file = file;
  std::set<std::string> ids;
  tree->root = ParseNode(doc["root"], file, "root", world, ids, 0, tree->nodeCount);
  return tree;
}

std::filesystem::path BehaviourLibrary::Folder() { return Content::Path("behaviours"); }

// Parses a tree on first use and returns the cached one afterwards. A tree is stored only once
// parsing has succeeded, so a key that failed is read again on the next call. The map holds
// pointers, so returned references stay valid as more trees are added.
const BehaviourTree& BehaviourLibrary::Get(const std::string& key) {
  if (auto it = trees_.find(key); it != trees_.end()) return *it->second;
  // Refuses ".." so that a key cannot climb out of the behaviours folder.
  if (key.empty() || key.find("..") != std::string::npos) throw ContentError("no behaviour tree '" + key + "'");
  std::filesystem::path path = Folder() / (key + ".json");
  Json doc = Content::ReadJson(path);
  auto tree = BehaviourTree::Parse(doc, key, Content::Display(path), &world_);
  const BehaviourTree& ref = *tree;
  trees_[key] = std::move(tree);
  return ref;
}

const BehaviourTree* BehaviourLibrary::Find(const std::string& key) {
  try {
    return &Get(key);
  } catch (const ContentError& e) {
    Log::Error(std::string("Behaviour tree '") + key + "' cannot be used: " + e.what());
    return nullptr;
  }
}

// Goes through Get, so the first broken file throws and ends the load. A missing folder gives an
// empty list.
std::vector<const BehaviourTree*> BehaviourLibrary::LoadAll() {
  std::vector<const BehaviourTree*> out;
  std::filesystem::path folder = Folder();
  if (!std::filesystem::is_directory(folder)) return out;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes the result and the first reported error
  // repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& f : files)
    out.push_back(&Get(std::filesystem::relative(f, folder).replace_extension().generic_string()));
  return out;
}

// Both maps are keyed by nodes of the previous tree, so they are dropped, and even setting the
// same tree again restarts it. The key is copied into behaviour as well, otherwise the next Tick
// would see a mismatch and load another tree.
void BehaviourTreeOwner::SetTree(const BehaviourTree* t) {
  tree_ = t;
  loadedKey_ = t ? t->key : std::string();
  if (t) behaviour = t->key;
  running_.clear();
  actions_.clear();
}

BtStatus BehaviourTreeOwner::Tick() {
  ++ticks_;
  // Comparing keys picks up a change to the public behaviour field. While no tree is loaded, each
  // Tick tries again.
  if (!tree_ || loadedKey_ != behaviour) {
    SetTree(behaviour.empty() ? nullptr : BehaviourLibrary::Of(world()).Find(behaviour));
    if (!tree_) return last_ = BtStatus::Failure;
  }
  TaskContext ctx;
  ctx.world = &world();
  ctx.agent = gameObject();
  ctx.blackboard = GetComponent<Blackboard>();
  // Tasks are handed the object's own blackboard, which is added on the first tick that needs it.
  if (!ctx.blackboard) ctx.blackboard = gameObject()->AddComponent<Blackboard>();
  return last_ = TickNode(*tree_->root, ctx);
}

BtStatus BehaviourTreeOwner::TickNode(const BtNode& node, TaskContext& ctx) {
  switch (node.kind) {
    case BtNode::Kind::Condition:
      return node.condition->Check(ctx) ? BtStatus::Success : BtStatus::Failure;
    case BtNode::Kind::Action: {
      auto& state = actions_[&node];
      // The action was started on an earlier tick, so it is polled here and not executed again.
      // Once its result is taken the state is reset, and the next visit starts the action afresh.
      if (state && state->pending) {
        if (!state->done) return BtStatus::Running;
        bool ok = state->ok;
        state.reset();
        return ok ? BtStatus::Success : BtStatus::Failure;
      }
      auto s = std::make_shared<ActionState>();
      s->pending = true;
      state = s;
      // The callback shares ownership of the state, so one that arrives after SetTree has cleared
      // the map still writes to live memory, and its result is ignored.
      node.action->Execute(ctx, [s](bool ok) {
        s->done = true;
        s->ok = ok;
      });
      // An action may call back before Execute returns; its result then counts in this same tick.
      if (!s->done) return BtStatus::Running;
      actions_.erase(&node);
      return s->ok ? BtStatus::Success : BtStatus::Failure;
    }
    case BtNode::Kind::Sequence:
    case BtNode::Kind::Selector: {
      bool sequence = node.kind == BtNode::Kind::Sequence;
      size_t from = 0;
      // Resumes at the child that was running. If child 0 succeeded and child 1 is running, the
      // next tick starts at 1 and does not check child 0 again. The entry is erased first, so a
      // composite that finishes starts from 0 next time.
      if (auto it = running_.find(&node); it != running_.end()) {
        from = it->second;
        running_.erase(it);
      }
      for (size_t i = from; i < node.children.size(); ++i) {
        BtStatus s = TickNode(*node.children[i], ctx);
        if (s == BtStatus::Running) {
          running_[&node] = i;
          return s;
        }
        if (sequence && s == BtStatus::Failure) return s;
        if (!sequence && s == BtStatus::Success) return s;
      }
      return sequence ? BtStatus::Success : BtStatus::Failure;
    }
  }
  return BtStatus::Failure;
}

}  // namespace eng
