#pragma once
// Dialogue-tree nodes and actions whose lines are localized statements:
//   "LocalizedStatementNode" {statement}: the actor says the line (filled
//     from the blackboard on the dialogue's own object), then output 0;
//   "LocalizedMultipleChoiceNode" {availableTime, saySelection,
//     availableChoices: [{statement, condition}]}: offers the choices whose
//     condition holds; output i follows choice i; with none offered the
//     dialogue stops with failure;
//   actions "SayLocalized" {statement} and "SayRandomLocalized" {statements}:
//     the acting actor says the line (or one drawn at random).
#include <memory>
#include <vector>

#include "engine/dialogue/DialogueNode.h"
#include "engine/dialogue/Tasks.h"
#include "quests/localized/LocalizedStatement.h"

namespace ZPKLocalization {

class LocalizedStatementNode : public eng::DialogueNode {
 public:
  LocalizedStatement statement;
  bool RequiresActor() const override { return true; }
  eng::NodeStatus Execute(eng::DialogueTreeController& dialogue) override;
  static void Reflect(eng::FieldList<LocalizedStatementNode>& f) {
    f.Field("statement", &LocalizedStatementNode::statement);
  }
};

class LocalizedMultipleChoiceNode : public eng::DialogueNode {
 public:
  struct Choice {
    bool isUnfolded = true;
    LocalizedStatement statement;
    std::shared_ptr<eng::ConditionTask> condition;
    static void Reflect(eng::FieldList<Choice>& f) {
      f.Field("isUnfolded", &Choice::isUnfolded)
          .Field("statement", &Choice::statement)
          .Field("condition", &Choice::condition);
    }
  };
  float availableTime = 0;
  bool saySelection = false;
  std::vector<Choice> availableChoices;

  int MaxOutputs() const override { return static_cast<int>(availableChoices.size()); }
  bool RequiresActor() const override { return true; }
  eng::NodeStatus Execute(eng::DialogueTreeController& dialogue) override;
  static void Reflect(eng::FieldList<LocalizedMultipleChoiceNode>& f) {
    f.Field("availableTime", &LocalizedMultipleChoiceNode::availableTime)
        .Field("saySelection", &LocalizedMultipleChoiceNode::saySelection)
        .Field("availableChoices", &LocalizedMultipleChoiceNode::availableChoices);
  }
};

class SayLocalized : public eng::ActionTask {
 public:
  LocalizedStatement statement;
  void Execute(eng::TaskContext& ctx, Done done) override;
  std::string Info() const override;
  static void Reflect(eng::FieldList<SayLocalized>& f) { f.Field("statement", &SayLocalized::statement); }
};

class SayRandomLocalized : public eng::ActionTask {
 public:
  std::vector<LocalizedStatement> statements;
  void Execute(eng::TaskContext& ctx, Done done) override;
  static void Reflect(eng::FieldList<SayRandomLocalized>& f) { f.Field("statements", &SayRandomLocalized::statements); }
};

void RegisterLocalizedDialogueNodes();

}  // namespace ZPKLocalization
