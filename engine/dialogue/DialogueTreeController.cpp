/*
 * Runs one dialogue tree at a time, from StartDialogue to a single Finish. Nodes call Continue,
 * which only records the next step in pending_ or pendingEnd_, and RunPending carries it out.
 * Lines and choices go out as events holding callbacks that lead back to the node. serial_ changes
 * at each start and finish, so a callback left over from an earlier run does nothing.
 */
#include "engine/dialogue/DialogueTreeController.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"

namespace eng {

bool DialogueTreeController::StartDialogue(FinishCallback onFinish) {
  return StartDialogue(GetComponent<DialogueActor>(), std::move(onFinish));
}

// The tree is not owned and must outlive its use here. Setting the key along with it makes
// StartDialogue keep this pointer instead of asking the library.
void DialogueTreeController::SetTree(const DialogueTree* t) {
  tree_ = t;
  loadedKey_ = t ? t->key : std::string();
  if (t) tree = t->key;
}

// Forgetting the pointer forces a fresh lookup at the next start, even when the key is the same.
void DialogueTreeController::SwitchTree(const std::string& key) {
  tree = key;
  tree_ = nullptr;
  loadedKey_.clear();
}

// A dialogue still running is ended as failed first, so its callback fires before the new one is
// stored. True means the dialogue started; it may already be over on return if no node had to
// wait.
bool DialogueTreeController::StartDialogue(DialogueActor* instigator, FinishCallback onFinish) {
  if (running_) StopDialogue(false);
  if (!tree_ || loadedKey_ != tree) {
    tree_ = tree.empty() ? nullptr : DialogueLibrary::Of(world()).Find(tree);
    loadedKey_ = tree_ ? tree : std::string();
  }
  if (!tree_) {
    Log::Warning("DIALOGUE: " + gameObject()->name() + " has no dialogue tree to run");
    return false;
  }
  Blackboard* bb = blackboard();
  // Defaults fill only the missing names, so values set earlier, also by a previous run, survive.
  for (const auto& [name, value] : tree_->variables)
    if (!bb->Has(name)) bb->Set(name, value);
  instigator_ = instigator;
  onFinish_ = std::move(onFinish);
  running_ = true;
  ++serial_;
  current_ = -1;
  pendingEnd_ = false;
  pending_ = tree_->start;
  OnDialogueStarted.Invoke(this);
  RunPending();
  return true;
}

const DialogueNode* DialogueTreeController::currentNode() const {
  return running_ && tree_ ? tree_->node(current_) : nullptr;
}

Blackboard* DialogueTreeController::blackboard() {
  Blackboard* bb = GetComponent<Blackboard>();
  if (!bb) bb = gameObject()->AddComponent<Blackboard>();
  return bb;
}

// Tries the binding with this name, then the instigator, then an actor on this object. A binding
// without a live actor falls through to the next step, and the result can be null.
DialogueActor* DialogueTreeController::ResolveActor(const std::string& name) {
  if (!name.empty())
    for (const ActorBinding& b : actorParameters)
      if (b.name == name)
        if (GameObject* go = b.actor.get())
          if (auto* a = go->GetComponent<DialogueActor>()) return a;
  if (DialogueActor* a = instigator_.get()) return a;
  return GetComponent<DialogueActor>();
}

TaskContext DialogueTreeController::TaskContextFor(GameObject* agent) {
  TaskContext ctx;
  ctx.world = &world();
  ctx.agent = agent ? agent : gameObject();
  ctx.blackboard = blackboard();
  ctx.dialogue = this;
  return ctx;
}

bool DialogueTreeController::Live(unsigned serial) const { return IsAlive() && running_ && serial == serial_; }

std::function<void()> DialogueTreeController::Guard(std::function<void()> fn) {
  auto life = this->life();
  unsigned serial = serial_;
  return [this, life, serial, fn = std::move(fn)] {
    // life is checked first because it outlives the controller; Live reads members and may run
    // only while the object exists.
    if (life->alive && Live(serial)) fn();
  };
}

// Counts only when it comes from the node now running. An output that is unconnected or out of
// range ends the dialogue with success: with one output, Continue(1) finishes it.
void DialogueTreeController::Continue(int output, const DialogueNode* from) {
  if (!running_ || !tree_ || currentNode() != from) return;
  const DialogueNode* node = currentNode();
  int next = -1;
  if (output >= 0 && output < static_cast<int>(node->outputs.size())) next = node->outputs[static_cast<size_t>(output)];
  if (next < 0) {
    pendingEnd_ = true;
  } else {
    pending_ = next;
  }
  // Marks the node done, so a second Continue from it is stale.
  current_ = -1;
  RunPending();
}

void DialogueTreeController::RunPending() {
  // Nodes that finish at once continue from inside their own Execute; the
  // loop here runs them one after another instead of nesting deeper.
  if (stepping_) return;
  stepping_ = true;
  int steps = 0;
  unsigned serial = serial_;
  while (Live(serial) && (pending_ >= 0 || pendingEnd_)) {
    if (pendingEnd_) {
      pendingEnd_ = false;
      pending_ = -1;
      // Cleared before Finish here and below, because a finish listener may start a new dialogue,
      // and its RunPending would return at once while this is set.
      stepping_ = false;
      Finish(true);
      return;
    }
    // The count covers one call, so loops that wait for the player are fine; only a chain of nodes
    // that never waits reaches the limit.
    if (++steps > kMaxInstantSteps) {
      Log::Error("DIALOGUE: tree '" + tree_->key + "' runs in a loop without waiting; stopped");
      stepping_ = false;
      Finish(false);
      return;
    }
    current_ = pending_;
    // Emptied before Execute, which may set it again through Continue. If it stays empty, the node
    // is waiting and the loop ends.
    pending_ = -1;
    DialogueNode* node = tree_->nodes[static_cast<size_t>(current_)].get();
    NodeStatus status = node->Execute(*this);
    // The node may have stopped the dialogue itself, and then its status no longer matters.
    if (!Live(serial)) break;
    if (status == NodeStatus::Error) {
      Log::Error("DIALOGUE: " + tree_->key + " node '" + node->id + "': " + node->error);
      stepping_ = false;
      Finish(false);
      return;
    }
    if (status == NodeStatus::Failure) {
      stepping_ = false;
      Finish(false);
      return;
    }
  }
  stepping_ = false;
}

void DialogueTreeController::StopDialogue(bool success) {
  if (!running_) return;
  Finish(success);
}

void DialogueTreeController::Finish(bool success) {
  if (!running_) return;
  // All state is reset before anyone is told, so a nested stop does nothing and a listener can
  // start a new dialogue. The callback is moved out so that such a start can store its own.
  running_ = false;
  ++serial_;
  current_ = -1;
  pending_ = -1;
  pendingEnd_ = false;
  FinishCallback cb = std::move(onFinish_);
  onFinish_ = nullptr;
  // Listeners learn of the end first (the panel hides, the player gets
  // control back); then the starter hears the result.
  OnDialogueFinished.Invoke(this);
  if (cb) cb(success);
}

void DialogueTreeController::RequestSubtitles(DialogueActor* actor, Statement statement, std::function<void()> done) {
  SubtitlesRequestInfo info;
  info.dialogue = this;
  info.actor = actor;
  info.actorName = actor ? actor->actorName : std::string();
  info.statement = std::move(statement);
  // A late or repeated answer after this run has ended is dropped by the guard.
  info.Continue = Guard(std::move(done));
  OnSubtitlesRequest.Invoke(info);
}

void DialogueTreeController::RequestMultipleChoice(MultipleChoiceRequestInfo info) {
  info.dialogue = this;
  if (DialogueActor* a = info.actor.get()) info.actorName = a->actorName;
  auto life = this->life();
  unsigned serial = serial_;
  auto select = std::move(info.SelectOption);
  // Options can be a subset of the node's choices: with 0 and 2 offered, an answer of 1 is
  // ignored.
  std::vector<int> allowed;
  for (const auto& o : info.options) allowed.push_back(o.second);
  info.SelectOption = [this, life, serial, select, allowed](int index) {
    if (!life->alive || !Live(serial)) return;
    // Only an index that was offered counts; anything else is ignored.
    if (std::find(allowed.begin(), allowed.end(), index) == allowed.end()) return;
    if (select) select(index);
  };
  OnMultipleChoiceRequest.Invoke(info);
}

// Whichever of the two comes first reports failure to the starter; the other finds nothing
// running.
void DialogueTreeController::OnDisable() { StopDialogue(false); }
void DialogueTreeController::OnDestroy() { StopDialogue(false); }

}  // namespace eng
