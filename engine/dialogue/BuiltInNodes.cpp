/*
 * The built-in dialogue node types, each run by the controller through Execute. A node moves the
 * dialogue on by calling Continue with an output index and itself, or ends it with StopDialogue,
 * either at once or from a later callback. The returned status therefore does not say which branch
 * was taken. Nodes keep no progress in their own fields; what a callback needs is captured in it.
 */
#include <memory>
#include <vector>

#include "engine/dialogue/DialogueNode.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/dialogue/Tasks.h"

namespace eng {

namespace {

class StatementNode : public DialogueNode {
 public:
  Statement statement;
  static void Reflect(FieldList<StatementNode>& f) { f.Field("statement", &StatementNode::statement); }
  bool RequiresActor() const override { return true; }
  NodeStatus Execute(DialogueTreeController& d) override {
    // The node stays current until the subtitle request calls back, and then leaves by output 0.
    d.RequestSubtitles(d.ResolveActor(actor), statement, [&d, this] { d.Continue(0, this); });
    return NodeStatus::Running;
  }
};

struct PlainChoice {
  Statement statement;
  std::shared_ptr<ConditionTask> condition;
  static void Reflect(FieldList<PlainChoice>& f) {
    f.Field("statement", &PlainChoice::statement).Field("condition", &PlainChoice::condition);
  }
};

class MultipleChoiceNode : public DialogueNode {
 public:
  float availableTime = 0;
  bool saySelection = false;
  std::vector<PlainChoice> choices;
  static void Reflect(FieldList<MultipleChoiceNode>& f) {
    f.Field("availableTime", &MultipleChoiceNode::availableTime)
        .Field("saySelection", &MultipleChoiceNode::saySelection)
        .Field("choices", &MultipleChoiceNode::choices);
  }
  // Output i belongs to choice i, so reordering choices in content means reordering the
  // connections too.
  int MaxOutputs() const override { return static_cast<int>(choices.size()); }
  bool RequiresActor() const override { return true; }
  NodeStatus Execute(DialogueTreeController& d) override {
    DialogueActor* a = d.ResolveActor(actor);
    TaskContext ctx = d.TaskContextFor(a ? a->gameObject() : nullptr);
    MultipleChoiceRequestInfo info;
    info.actor = a;
    for (size_t i = 0; i < choices.size(); ++i)
      if (!choices[i].condition || choices[i].condition->Check(ctx))
        info.options.push_back({choices[i].statement, static_cast<int>(i)});
    // With every choice filtered out there is nothing to pick, so no request is made and the node
    // fails.
    if (info.options.empty()) return NodeStatus::Failure;
    info.availableTime = availableTime;
    info.showLastStatement = true;
    info.SelectOption = [&d, this, a](int i) {
      // Without saySelection the pick moves on at once. With it, the same actor first speaks the
      // chosen line, and the dialogue continues when that is over.
      if (!saySelection) return d.Continue(i, this);
      d.RequestSubtitles(a, choices[static_cast<size_t>(i)].statement, [&d, this, i] { d.Continue(i, this); });
    };
    d.RequestMultipleChoice(std::move(info));
    return NodeStatus::Running;
  }
};

class ActionNode : public DialogueNode {
 public:
  std::vector<std::shared_ptr<ActionTask>> actions;
  static void Reflect(FieldList<ActionNode>& f) { f.Field("actions", &ActionNode::actions); }
  int MaxOutputs() const override { return 2; }
  NodeStatus Execute(DialogueTreeController& d) override {
    RunFrom(d, 0);
    return NodeStatus::Running;
  }

 private:
  // Runs the actions one after another, each started from the callback of the one before. Going
  // past the end, which an empty list does at once, leaves by output 0.
  void RunFrom(DialogueTreeController& d, size_t index) {
    if (index >= actions.size()) return d.Continue(0, this);
    DialogueActor* a = d.ResolveActor(actor);
    TaskContext ctx = d.TaskContextFor(a ? a->gameObject() : nullptr);
    auto life = d.life();
    actions[index]->Execute(ctx, [this, &d, index, life](bool ok) {
      // An action may call back long after it started. The captured life object is tested first
      // because the controller may be gone by then, and reading currentNode would touch it. The
      // second test drops the result when the dialogue has moved to another node.
      if (!life->alive || d.currentNode() != this) return;
      if (ok) return RunFrom(d, index + 1);
      // A failed action skips the rest. It leaves by output 1 if that is connected, a negative
      // entry meaning it is not; otherwise the dialogue ends as unsuccessful.
      if (outputs.size() > 1 && outputs[1] >= 0) return d.Continue(1, this);
      d.StopDialogue(false);
    });
  }
};

class ConditionNode : public DialogueNode {
 public:
  std::shared_ptr<ConditionTask> condition;
  static void Reflect(FieldList<ConditionNode>& f) { f.Field("condition", &ConditionNode::condition); }
  int MaxOutputs() const override { return 2; }
  void Validate(LoadContext& ctx) const override {
    // Execute uses the condition without a null check and relies on this.
    if (!condition) ctx.Fail("a condition node needs a \"condition\"");
  }
  NodeStatus Execute(DialogueTreeController& d) override {
    DialogueActor* a = d.ResolveActor(actor);
    TaskContext ctx = d.TaskContextFor(a ? a->gameObject() : nullptr);
    // Output 0 is the true branch and output 1 the false one.
    d.Continue(condition->Check(ctx) ? 0 : 1, this);
    return NodeStatus::Running;
  }
};

class FinishNode : public DialogueNode {
 public:
  bool success = true;
  static void Reflect(FieldList<FinishNode>& f) { f.Field("success", &FinishNode::success); }
  int MaxOutputs() const override { return 0; }
  NodeStatus Execute(DialogueTreeController& d) override {
    d.StopDialogue(success);
    return NodeStatus::Running;
  }
};

}  // namespace

// The strings are the type names under which the nodes are registered. Nothing here registers
// itself, so this function has to be called.
void RegisterBuiltInNodes() {
  DialogueNodes::Register<StatementNode>("Statement");
  DialogueNodes::Register<MultipleChoiceNode>("MultipleChoice");
  DialogueNodes::Register<ActionNode>("Action");
  DialogueNodes::Register<ConditionNode>("Condition");
  DialogueNodes::Register<FinishNode>("Finish");
}

}  // namespace eng
