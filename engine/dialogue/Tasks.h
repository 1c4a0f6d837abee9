#pragma once
// Condition and action tasks: the small pieces of logic that dialogue and
// behaviour trees run. Each kind is registered once under the name content
// uses ({"type": "IsQuestActive", "quest": "misi01"}) and its fields are
// read like any record's. Game code adds its own kinds.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/runtime/Fields.h"

namespace eng {

class Blackboard;
class DialogueTreeController;

// What a task runs against: the object it acts for, the variables it sees
// and, inside a dialogue, the dialogue itself.
struct TaskContext {
  World* world = nullptr;
  GameObject* agent = nullptr;
  Blackboard* blackboard = nullptr;
  DialogueTreeController* dialogue = nullptr;
};

class ConditionTask {
 public:
  virtual ~ConditionTask() = default;
  // Shown in tools and logs.
  std::string typeName;
  bool invert = false;
  bool Check(TaskContext& ctx) const { return OnCheck(ctx) != invert; }

 protected:
  virtual bool OnCheck(TaskContext& ctx) const = 0;
};

class ActionTask {
 public:
  virtual ~ActionTask() = default;
  std::string typeName;
  using Done = std::function<void(bool success)>;
  // Calls `done` once, at once or later (a line that waits for the player).
  virtual void Execute(TaskContext& ctx, Done done) = 0;
  // A developer-readable summary of what the task does.
  virtual std::string Info() const { return typeName; }
};

template <class Base>
class TaskRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Base>(const Json&, LoadContext&)>;

  template <class T>
  static void Register(const std::string& name) {
    Factories()[name] = [name](const Json& j, LoadContext& ctx) {
      auto t = std::make_shared<T>();
      t->typeName = name;
      if constexpr (Reflectable<T>) ReadRecord(j, *t, ctx, {"type", "invert"});
      return std::static_pointer_cast<Base>(t);
    };
  }
  static bool Has(const std::string& name) { return Factories().count(name) > 0; }
  // Throws ContentError for an object without a known "type".
  static std::shared_ptr<Base> Create(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a task object with a \"type\"");
    if (!j.contains("type") || !j["type"].is_string()) ctx.Fail("a task needs a \"type\"");
    std::string type = j["type"].get<std::string>();
    auto it = Factories().find(type);
    if (it == Factories().end()) ctx.Fail("unknown task type '" + type + "'");
    return it->second(j, ctx);
  }

 private:
  static std::map<std::string, Factory>& Factories() {
    static std::map<std::string, Factory> f;
    return f;
  }
};

using ConditionTasks = TaskRegistry<ConditionTask>;
using ActionTasks = TaskRegistry<ActionTask>;

template <>
struct FieldCodec<std::shared_ptr<ConditionTask>> {
  static void Read(const Json& j, std::shared_ptr<ConditionTask>& out, LoadContext& ctx);
  static void Write(const std::shared_ptr<ConditionTask>&, Json& out) { out = nullptr; }
};
template <>
struct FieldCodec<std::shared_ptr<ActionTask>> {
  static void Read(const Json& j, std::shared_ptr<ActionTask>& out, LoadContext& ctx);
  static void Write(const std::shared_ptr<ActionTask>&, Json& out) { out = nullptr; }
};

// Built-in kinds, registered by RegisterDialogueTypes:
//   condition "CheckVariable" {variable, value}: the blackboard variable's
//     text equals the value's text;
//   condition "HasVariable" {variable};
//   action "SetVariable" {variable, value}: sets it in the blackboard.
void RegisterBuiltInTasks();

}  // namespace eng
