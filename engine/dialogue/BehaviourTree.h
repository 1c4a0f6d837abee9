#pragma once
// Behaviour trees as data, read from content/behaviours/<key>.json:
//   {"root": {"id": "root", "type": "Selector", "children": [
//      {"id": "ready", "type": "Sequence", "children": [
//         {"id": "q", "type": "Condition", "condition": {"type": "IsQuestActive", "quest": "misi01"}},
//         {"id": "mark", "type": "Action", "action": {"type": "SetVariable", ...}}]}]}}
// Node kinds: Sequence (children in order until one fails), Selector
// (children in order until one succeeds), Condition and Action. The owner
// ticks the tree when it asks to (nothing ticks it every frame). An action
// that has not called back yet keeps its node running; the next tick goes
// on from there. Broken data is a ContentError naming the file and node.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/dialogue/Tasks.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/World.h"

namespace eng {

enum class BtStatus { Success, Failure, Running };

struct BtNode {
  enum class Kind { Sequence, Selector, Condition, Action };
  Kind kind = Kind::Sequence;
  std::string id;
  std::vector<std::unique_ptr<BtNode>> children;
  std::shared_ptr<ConditionTask> condition;
  std::shared_ptr<ActionTask> action;
};

class BehaviourTree {
 public:
  std::string key;
  std::string file;
  std::unique_ptr<BtNode> root;
  int nodeCount = 0;

  static std::unique_ptr<BehaviourTree> Parse(const Json& doc, const std::string& key, const std::string& file,
                                              World* world);
};

class BehaviourLibrary : public WorldService {
 public:
  explicit BehaviourLibrary(World& world) : world_(world) {}
  static BehaviourLibrary& Of(World& world) { return world.Service<BehaviourLibrary>(); }
  const BehaviourTree& Get(const std::string& key);   // throws ContentError
  const BehaviourTree* Find(const std::string& key);  // null with an error logged
  std::vector<const BehaviourTree*> LoadAll();
  static std::filesystem::path Folder();

 private:
  World& world_;
  std::map<std::string, std::unique_ptr<BehaviourTree>, std::less<>> trees_;
};

// Runs a behaviour tree for its object; its blackboard is the object's.
class BehaviourTreeOwner : public Component {
 public:
  std::string behaviour;  // key under content/behaviours

  // One pass over the tree; Failure when there is no tree.
  BtStatus Tick();
  // The name the game uses for a manual update.
  void UpdateBehaviour() { Tick(); }
  int tickCount() const { return ticks_; }
  BtStatus lastStatus() const { return last_; }
  void SetTree(const BehaviourTree* t);

  static void Reflect(FieldList<BehaviourTreeOwner>& f) {
    f.Field("behaviour", &BehaviourTreeOwner::behaviour)
        .Callable("UpdateBehaviour", &BehaviourTreeOwner::UpdateBehaviour);
  }

 private:
  struct ActionState {
    bool pending = false;
    bool done = false;
    bool ok = false;
  };
  BtStatus TickNode(const BtNode& node, TaskContext& ctx);

  const BehaviourTree* tree_ = nullptr;
  std::string loadedKey_;
  std::map<const BtNode*, size_t> running_;  // composite -> child still running
  std::map<const BtNode*, std::shared_ptr<ActionState>> actions_;
  int ticks_ = 0;
  BtStatus last_ = BtStatus::Failure;
};

}  // namespace eng
