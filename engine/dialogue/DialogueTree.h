#pragma once
// A dialogue tree as data, read from content/dialogues/<key>.json:
//   {"actors": ["Farmer"], "variables": {"reward": 10}, "start": "greet",
//    "nodes": [ <node>, ... ]}
// "start" defaults to the first node. Broken data (bad JSON, an unknown
// node type, a duplicate id, an output naming no node, an actor the tree
// does not list) is a ContentError naming the file and the node.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/dialogue/Blackboard.h"
#include "engine/dialogue/DialogueNode.h"
#include "engine/runtime/World.h"

namespace eng {

class DialogueTree {
 public:
  std::string key;
  std::string file;
  std::vector<std::string> actors;
  BlackboardValues variables;  // defaults the dialogue's blackboard takes when it lacks them
  std::vector<std::unique_ptr<DialogueNode>> nodes;
  int start = 0;

  static std::unique_ptr<DialogueTree> Parse(const Json& doc, const std::string& key, const std::string& file,
                                             World* world);
  static std::unique_ptr<DialogueTree> LoadFile(const std::filesystem::path& path, const std::string& key,
                                                World* world);
  int IndexOf(const std::string& id) const;
  const DialogueNode* node(int index) const {
    return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[static_cast<size_t>(index)].get() : nullptr;
  }
};

// The world's trees by key, read once from content/dialogues.
class DialogueLibrary : public WorldService {
 public:
  explicit DialogueLibrary(World& world) : world_(world) {}
  static DialogueLibrary& Of(World& world) { return world.Service<DialogueLibrary>(); }

  // Null (with an error logged) when the tree is missing or broken.
  const DialogueTree* Find(const std::string& key);
  // Throws ContentError for a missing or broken tree.
  const DialogueTree& Get(const std::string& key);
  // Reads every tree under the folder (content check, benchmark); throws
  // on the first broken one.
  std::vector<const DialogueTree*> LoadAll();
  void Add(std::unique_ptr<DialogueTree> tree);
  void Clear() { trees_.clear(); }
  static std::filesystem::path Folder();

 private:
  World& world_;
  std::map<std::string, std::unique_ptr<DialogueTree>, std::less<>> trees_;
};

}  // namespace eng
