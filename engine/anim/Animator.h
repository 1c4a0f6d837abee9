#pragma once
// Plays an animator controller on a model: a small tree of child objects
// whose names are the parts the clips move ("Body", "Head", "Tail",
// "LegFL", ...). Parameters drive the transitions; a trigger stays set until
// a transition that tests it fires (or ResetTrigger). Animators advance in
// the PostUpdate phase on game time; parameter changes, Play and CrossFade
// take effect there.
//
// Mistakes in calls (a parameter or state that does not exist, the wrong
// parameter type) log a warning, once per name, and change nothing.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Pose.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Fields.h"

namespace eng {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // whole loops included: 2.25 is a quarter into the third loop
  float length = 0;          // seconds of the clip playing (0 without one)
  bool loop = false;
  bool valid = false;
};

// One parameter change, for tests: value is "true"/"false", a number, or for
// triggers "set", "reset" and "consumed".
struct ParameterChange {
  int frame = 0;
  std::string parameter;
  std::string value;
  bool operator==(const ParameterChange&) const = default;
};

class Animator : public Component {
 public:
  // Id of an AnimatorController asset; resolved on first use.
  std::string controller;
  float speed = 1;

  static void Reflect(FieldList<Animator>& f) {
    f.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts over in the default state with default parameters.
  void SetController(const AnimatorController* c);
  const AnimatorController* GetController();

  // ---- parameters -----------------------------------------------------
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name);
  float GetFloat(const std::string& name);
  int GetInteger(const std::string& name);
  // A trigger still waiting for a transition.
  bool IsTriggerSet(const std::string& name);
  bool HasParameter(const std::string& name);

  // ---- states ---------------------------------------------------------
  // Jumps to the state from its start.
  void Play(const std::string& stateName);
  // Blends over `duration` seconds into the state, from its start.
  void CrossFade(const std::string& stateName, float duration);
  AnimatorStateInfo GetCurrentStateInfo() const;
  AnimatorStateInfo GetNextStateInfo() const;  // valid while in a transition
  bool IsInTransition() const { return next_.index >= 0; }
  bool IsInState(const std::string& name) const;

  // ---- override slots -------------------------------------------------
  bool HasSlot(const std::string& slot);
  // The clip now in the slot (the controller's default until replaced).
  const AnimationClip* GetSlotClip(const std::string& slot);
  // Puts a clip into a named slot; a state playing the slot switches to it
  // at once, keeping its normalised time. False (with a warning) for a
  // slot that does not exist or a missing clip.
  bool SetSlotClip(const std::string& slot, const AnimationClip* clip);
  // The same with a clip asset's id (content/animators is loaded if needed).
  bool SetSlotClipById(const std::string& slot, const std::string& clipId);

  // ---- events ---------------------------------------------------------
  // Raised with the event's name each time playback passes it.
  Event<std::string> OnAnimationEvent;

  // ---- recording ------------------------------------------------------
  const std::vector<ParameterChange>& changes() const { return changes_; }
  void ClearChanges() { changes_.clear(); }

  // Finds the parts again (after the model under this object changed).
  void Rebind();
  // Advances by `dt` seconds and poses the parts; called by the animator system.
  void Tick(float dt);

  // The pose written last frame (offsets from rest), for tests and tools.
  const Pose& pose() const { return pose_; }

 private:
  struct Playing {
    int index = -1;
    double norm = 0;      // normalised time, whole loops included
    double prevNorm = 0;  // before the last advance
    bool fresh = true;    // not advanced yet: an event at 0 is still ahead
  };
  struct Param {
    AnimatorParameterType type = AnimatorParameterType::Bool;
    double value = 0;  // exact for every int
  };
  struct Part {
    std::string name;
    Handle<GameObject> object;
    Vec3 restPosition{0, 0, 0};
    Quat restRotation{1, 0, 0, 0};
    const PartPose* offset = nullptr;  // its entry in pose_, or null when at rest
  };
  struct Request {
    int state = -1;
    float duration = 0;
    bool pending = false;
  };

  bool Ready();
  Param* FindParam(const std::string& name, AnimatorParameterType type, const char* what);
  void Record(const std::string& parameter, std::string value);
  void Warn(const std::string& key, const std::string& text);
  const AnimationClip* ClipOf(int stateIndex) const;
  AnimatorStateInfo InfoOf(const Playing& p) const;
  bool ConditionsPass(const AnimatorTransitionDef& t) const;
  bool ExitTimePassed(const AnimatorTransitionDef& t) const;
  void EvaluateTransitions();
  void Begin(int state, float duration);
  void Advance(Playing& p, float dt);
  void FireEvents(const Playing& p);
  void SamplePlaying(const Playing& p, Pose& out) const;
  void ApplyPose();

  const AnimatorController* controller_ = nullptr;
  std::string triedId_;  // the controller id last looked up
  int generation_ = 0;   // bumped by SetController, so callbacks may swap it
  std::vector<Param> params_;
  std::vector<const AnimationClip*> slotClips_;
  std::vector<int> stateSlot_;  // slot index per state, or -1
  Playing current_, next_;
  float fadeElapsed_ = 0, fadeDuration_ = 0;
  Request request_;
  std::vector<Part> parts_;
  bool bound_ = false;
  Pose pose_;
  // The clip pose_ was last sampled from alone (no blend), if any: sampling
  // it again writes the same parts, so pose_ is refilled in place.
  const AnimationClip* posedClip_ = nullptr;
  // Whether each part's offset points into pose_ as it is now.
  bool partsLinked_ = false;
  std::vector<PartPose*> poseEntries_;  // every entry of pose_, to reset in place
  std::vector<ParameterChange> changes_;
  std::unordered_set<std::string> warned_;
};

}  // namespace eng
