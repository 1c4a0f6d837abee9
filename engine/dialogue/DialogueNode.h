#pragma once
// A node of a dialogue tree. A node runs when the dialogue reaches it and
// ends by continuing the dialogue through one of its outputs (by index), or
// by failing. Kinds register under the names content uses; game code adds
// its own (the localized lines, for instance).
//
// In content a node is {"id": "greet", "type": "Statement", "actor": "Farmer",
// "outputs": ["ask"], ...its own fields}. An output that is missing or null
// ends the dialogue with success.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Fields.h"

namespace eng {

class DialogueTreeController;

enum class NodeStatus { Running, Failure, Error };

class DialogueNode {
 public:
  virtual ~DialogueNode() = default;
  std::string id;
  std::string typeName;
  // The actor name ("" means the dialogue's instigator).
  std::string actor;
  // Node index per output; -1 for an output left unconnected.
  std::vector<int> outputs;

  // Starts the node. It continues the dialogue (at once or later) through
  // DialogueTreeController::Continue, or returns Failure or Error (with
  // `error` set) to end it.
  virtual NodeStatus Execute(DialogueTreeController& dialogue) = 0;
  // How many outputs the node may have; -1 for any number.
  virtual int MaxOutputs() const { return 1; }
  virtual bool RequiresActor() const { return false; }
  // Checks the node's own fields once the whole tree is read.
  virtual void Validate(LoadContext& /*ctx*/) const {}
  bool HasConnections() const {
    for (int o : outputs)
      if (o >= 0) return true;
    return false;
  }

  std::string error;
};

class DialogueNodes {
 public:
  using Factory = std::function<std::unique_ptr<DialogueNode>(const Json&, LoadContext&)>;
  template <class T>
  static void Register(const std::string& name) {
    Factories()[name] = [name](const Json& j, LoadContext& ctx) {
      auto n = std::make_unique<T>();
      n->typeName = name;
      if constexpr (Reflectable<T>) ReadRecord(j, *n, ctx, {"type", "id", "actor", "outputs"});
      return std::unique_ptr<DialogueNode>(std::move(n));
    };
  }
  static bool Has(const std::string& name) { return Factories().count(name) > 0; }
  static std::unique_ptr<DialogueNode> Create(const std::string& type, const Json& j, LoadContext& ctx) {
    auto it = Factories().find(type);
    if (it == Factories().end()) ctx.Fail("unknown node type '" + type + "'");
    return it->second(j, ctx);
  }

 private:
  static std::map<std::string, Factory>& Factories() {
    static std::map<std::string, Factory> f;
    return f;
  }
};

// Built-in kinds:
//   "Statement" {statement}: the actor says the line, then output 0;
//   "MultipleChoice" {availableTime, saySelection, choices: [{statement,
//     condition}]}: the offered choices (condition holds or none) are shown,
//     output i follows choice i; with none offered the dialogue fails;
//   "Action" {actions: [...]}: runs the actions in order, then output 0; a
//     failed action takes output 1 when connected, else fails the dialogue;
//   "Condition" {condition}: output 0 when it holds, else output 1;
//   "Finish" {success}: ends the dialogue.
void RegisterBuiltInNodes();

}  // namespace eng
