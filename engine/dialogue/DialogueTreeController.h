#pragma once
// Runs one dialogue tree at a time for the object it sits on. Lines and
// choices go out as requests on static events that a dialogue panel answers;
// the panel calls back to move on. The static started and finished events
// tell the rest of the game that a dialogue is on (the player's controls
// and HUD go away meanwhile).
//
// However the dialogue ends (its last node, a failed node, StopDialogue, the
// controller disabled or destroyed), it finishes exactly once: the finish
// callback gets the result and OnDialogueFinished is raised. Callbacks of
// requests made before the end do nothing afterwards.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/dialogue/Blackboard.h"
#include "engine/dialogue/DialogueActor.h"
#include "engine/dialogue/DialogueTree.h"
#include "engine/dialogue/Statement.h"
#include "engine/dialogue/Tasks.h"
#include "engine/runtime/Event.h"

namespace eng {

class DialogueTreeController;

struct SubtitlesRequestInfo {
  DialogueTreeController* dialogue = nullptr;
  Handle<DialogueActor> actor;
  std::string actorName;
  Statement statement;
  std::function<void()> Continue;
};

struct MultipleChoiceRequestInfo {
  DialogueTreeController* dialogue = nullptr;
  Handle<DialogueActor> actor;
  std::string actorName;
  // In the order shown: the option's statement and the index passed back.
  std::vector<std::pair<Statement, int>> options;
  // Seconds to choose; 0 or less waits for ever. When the time runs out the
  // last option is taken (authors put the "say nothing" answer there).
  float availableTime = 0;
  bool showLastStatement = false;
  std::function<void(int)> SelectOption;
};

struct ActorBinding {
  std::string name;
  Handle<GameObject> actor;
  static void Reflect(FieldList<ActorBinding>& f) {
    f.Field("name", &ActorBinding::name).Field("actor", &ActorBinding::actor);
  }
};

class DialogueTreeController : public Component {
 public:
  // The tree's key under content/dialogues.
  std::string tree;
  // Tree actor names bound to objects with a DialogueActor.
  std::vector<ActorBinding> actorParameters;

  static inline Event<DialogueTreeController*> OnDialogueStarted;
  static inline Event<DialogueTreeController*> OnDialogueFinished;
  static inline Event<const SubtitlesRequestInfo&> OnSubtitlesRequest;
  static inline Event<const MultipleChoiceRequestInfo&> OnMultipleChoiceRequest;

  using FinishCallback = std::function<void(bool success)>;
  // Starts the tree (a running dialogue is stopped first, without success).
  // False when there is no tree to run.
  bool StartDialogue(FinishCallback onFinish = {});
  bool StartDialogue(DialogueActor* instigator, FinishCallback onFinish);
  // Uses another tree from now on (it does not start it).
  void SwitchTree(const std::string& key);
  void SetTree(const DialogueTree* t);
  void StopDialogue(bool success = false);
  bool isRunning() const { return running_; }
  const DialogueTree* currentTree() const { return tree_; }
  const DialogueNode* currentNode() const;

  // ---- for nodes and tasks -----------------------------------------
  // The dialogue's blackboard: the one on this object (made when missing).
  Blackboard* blackboard();
  // The actor a node names; the instigator for "" and for names not bound.
  DialogueActor* ResolveActor(const std::string& name);
  DialogueActor* instigator() const { return instigator_.get(); }
  // Moves on through the current node's output. Safe to call from inside
  // the node's Execute; a stale call (another node is current, or the
  // dialogue ended) is ignored.
  void Continue(int output, const DialogueNode* from);
  void RequestSubtitles(DialogueActor* actor, Statement statement, std::function<void()> done);
  void RequestMultipleChoice(MultipleChoiceRequestInfo info);
  // Wraps a callback so it runs only while this very run is still going.
  std::function<void()> Guard(std::function<void()> fn);
  TaskContext TaskContextFor(GameObject* agent);

  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(FieldList<DialogueTreeController>& f) {
    f.Field("tree", &DialogueTreeController::tree)
        .Field("actorParameters", &DialogueTreeController::actorParameters)
        .Callable("StartDialogue", &DialogueTreeController::StartFromContent)
        .Callable("StopDialogue", &DialogueTreeController::StopFromContent);
  }

  // Nodes run without waiting for the player this many times in a row at
  // most; more means the tree loops on itself.
  static constexpr int kMaxInstantSteps = 1000;

 private:
  void StartFromContent() { StartDialogue(); }
  void StopFromContent() { StopDialogue(false); }
  void RunPending();
  void Finish(bool success);
  bool Live(unsigned serial) const;

  const DialogueTree* tree_ = nullptr;
  std::string loadedKey_;
  Handle<DialogueActor> instigator_;
  FinishCallback onFinish_;
  bool running_ = false;
  unsigned serial_ = 0;
  int current_ = -1;
  int pending_ = -1;  // node to run next, from a Continue
  bool pendingEnd_ = false;
  bool stepping_ = false;  // inside RunPending
};

}  // namespace eng
