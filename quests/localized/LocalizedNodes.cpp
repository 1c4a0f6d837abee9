/*
 * Runs dialogue nodes and actions whose lines are localized. Each fills in its line from a
 * blackboard, hands it to the dialogue controller as a request and goes on only when the callback
 * comes. Nodes then continue the tree along a connection index, while actions report success or
 * failure through done.
 */
#include "quests/localized/LocalizedNodes.h"

#include "engine/dialogue/DialogueTreeController.h"
#include "engine/runtime/Random.h"

namespace ZPKLocalization {

eng::NodeStatus LocalizedStatementNode::Execute(eng::DialogueTreeController& d) {
  const eng::Blackboard* own = d.GetComponent<eng::Blackboard>();
  // The callback keeps the controller by reference and the node by pointer, so both must outlive
  // the subtitle. Until it runs, the node stays in the Running state.
  d.RequestSubtitles(d.ResolveActor(actor), statement.BlackboardReplace(own), [&d, this] { d.Continue(0, this); });
  return eng::NodeStatus::Running;
}

eng::NodeStatus LocalizedMultipleChoiceNode::Execute(eng::DialogueTreeController& d) {
  if (!HasConnections()) {
    error = "There are no connections to the Multiple Choice Node!";
    return eng::NodeStatus::Error;
  }
  eng::DialogueActor* a = d.ResolveActor(actor);
  eng::TaskContext ctx = d.TaskContextFor(a ? a->gameObject() : nullptr);
  eng::MultipleChoiceRequestInfo info;
  info.actor = a;
  for (size_t i = 0; i < availableChoices.size(); ++i) {
    const Choice& c = availableChoices[i];
    if (c.condition && !c.condition->Check(ctx)) continue;
    // Each option carries its place in the full list, not among those shown. If the second of
    // three choices fails its condition, the options carry 0 and 2, and picking the last one
    // continues along connection 2.
    info.options.push_back({c.statement.BlackboardReplace(ctx.blackboard), static_cast<int>(i)});
  }
  if (info.options.empty()) {
    // With every choice ruled out there is nothing to pick, so the dialogue is ended rather than
    // left waiting.
    d.StopDialogue(false);
    return eng::NodeStatus::Failure;
  }
  info.availableTime = availableTime;
  info.showLastStatement = true;
  info.SelectOption = [&d, this, a](int i) {
    if (!saySelection) return d.Continue(i, this);
    // The text is filled in again at the moment of choosing, so it shows the blackboard values of
    // that time. The tree moves on only after this line has been said.
    eng::Statement said = availableChoices[static_cast<size_t>(i)].statement.BlackboardReplace(d.blackboard());
    d.RequestSubtitles(a, said, [&d, this, i] { d.Continue(i, this); });
  };
  d.RequestMultipleChoice(std::move(info));
  return eng::NodeStatus::Running;
}

namespace {

// Shared by both say actions. It fails at once without a running dialogue; an agent that is
// missing or has no actor component leaves the speaker null, and the line is still requested.
void Say(eng::TaskContext& ctx, const LocalizedStatement& line, eng::ActionTask::Done done) {
  if (!ctx.dialogue) return done(false);
  eng::DialogueActor* actor = ctx.agent ? ctx.agent->GetComponent<eng::DialogueActor>() : nullptr;
  ctx.dialogue->RequestSubtitles(actor, line.BlackboardReplace(ctx.blackboard), [done] { done(true); });
}

}  // namespace

void SayLocalized::Execute(eng::TaskContext& ctx, Done done) { Say(ctx, statement, std::move(done)); }

std::string SayLocalized::Info() const {
  std::string s = statement.localizedText.IsEmpty() ? std::string() : statement.ToString();
  return s.empty() ? "None" : s;
}

void SayRandomLocalized::Execute(eng::TaskContext& ctx, Done done) {
  // An empty list has nothing to say; the action fails instead of guessing.
  if (statements.empty()) return done(false);
  // The result is used directly as an index, so the upper bound has to be exclusive: three lines
  // give 0, 1 or 2.
  int i = eng::Random::Range(0, static_cast<int>(statements.size()));
  Say(ctx, statements[static_cast<size_t>(i)], std::move(done));
}

void RegisterLocalizedDialogueNodes() {
  eng::DialogueNodes::Register<LocalizedStatementNode>("LocalizedStatementNode");
  eng::DialogueNodes::Register<LocalizedMultipleChoiceNode>("LocalizedMultipleChoiceNode");
  eng::ActionTasks::Register<SayLocalized>("SayLocalized");
  eng::ActionTasks::Register<SayRandomLocalized>("SayRandomLocalized");
}

}  // namespace ZPKLocalization
