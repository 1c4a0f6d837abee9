/*
 * Runs a controller's state machine and writes the resulting pose to child transforms. Setters,
 * Play and CrossFade only store values or a request; Tick then advances the playing states, raises
 * events, finishes a due fade, starts at most one new state and poses the parts. Parameters, slot
 * clips and state slots sit in vectors indexed like the controller's own, so SetController
 * rebuilds them together. It also bumps generation_, which lets Tick stop when an event listener
 * has swapped the controller. Clearing bound_ makes the next Tick search for the parts again.
 */
#include "engine/anim/Animator.h"

#include <charconv>
#include <cmath>
#include <deque>

#include "engine/anim/AnimatorSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"

namespace eng {

namespace {
// Frame times add up in single precision; a fade of 0.2 s at 0.02 s steps
// must end on the 10th step.
constexpr double kTimeSlack = 1e-5;
// A frame passes at most this many loops' events (a tiny clip at a long hitch).
constexpr int kMaxLoopsPerFrame = 64;
// Recording keeps the newest changes.
constexpr size_t kMaxRecorded = 2048;

// Narrowing to float first gives the shortest text that reads back as the same float: 0.1f is
// recorded as "0.1", not with the extra digits of its double value.
std::string FormatNumber(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  return std::string(buf, r.ptr);
}
}  // namespace

// ---- lifecycle --------------------------------------------------------

void Animator::Awake() { Ready(); }
void Animator::OnEnable() { world().Service<AnimatorSystem>().Add(this); }
void Animator::OnDisable() {
  if (auto* s = world().FindService<AnimatorSystem>()) s->Remove(this);
}

// A failed lookup is remembered in triedId_, so a missing controller is not searched for on each
// call; changing the id allows another try. Once a controller is set, changing the id has no
// effect.
bool Animator::Ready() {
  if (!controller_ && !controller.empty() && triedId_ != controller) {
    triedId_ = controller;
    if (const AnimatorController* c = world().Service<AnimatorSystem>().FindController(controller)) {
      SetController(c);
      triedId_ = controller;
    }
  }
  return controller_ != nullptr;
}

// Null is accepted and leaves the animator idle. parts_ is kept on purpose: its rest poses were
// measured before animation moved the objects, and Rebind reuses them. The controller is held by
// raw pointer, so it must outlive its use here.
void Animator::SetController(const AnimatorController* c) {
  controller_ = c;
  ++generation_;
  params_.clear();
  slotClips_.clear();
  stateSlot_.clear();
  current_ = next_ = Playing{};
  fadeElapsed_ = fadeDuration_ = 0;
  // A pending request holds a state index of the old controller, so it cannot carry over.
  request_ = Request{};
  bound_ = false;
  pose_.clear();
  poseEntries_.clear();
  partsLinked_ = false;
  posedClip_ = nullptr;
  if (!c) return;
  for (const auto& p : c->parameters)
    params_.push_back({p.type, p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger
                                   ? (p.defaultValue != 0 ? 1.0 : 0.0)
                                   : static_cast<double>(p.defaultValue)});
  // Int defaults lose their fraction towards zero, 2.7 becoming 2, so that equality conditions can
  // match them.
  for (auto& p : params_)
    if (p.type == AnimatorParameterType::Int) p.value = std::trunc(p.value);
  for (const auto& s : c->slots) slotClips_.push_back(s.clip.get());
  // -1 tells ClipOf to use the state's own clip.
  for (const auto& s : c->states) stateSlot_.push_back(s.slot.empty() ? -1 : c->FindSlot(s.slot));
  current_.index = c->defaultStateIndex();
}

const AnimatorController* Animator::GetController() {
  Ready();
  return controller_;
}

// ---- parameters -------------------------------------------------------

void Animator::Warn(const std::string& key, const std::string& text) {
  // The set lasts as long as the animator, across controller changes. Calls that share a key, such
  // as "<controller>", log only the first of their messages.
  if (warned_.insert(key).second) Log::Warning("Animator on '" + gameObject()->name() + "': " + text);
}

void Animator::Record(const std::string& parameter, std::string value) {
  // Dropping the oldest 1024 entries at once means the rest are shifted once per 1024 changes, not
  // on each one.
  if (changes_.size() >= kMaxRecorded) changes_.erase(changes_.begin(), changes_.begin() + kMaxRecorded / 2);
  changes_.push_back({world().time().frameCount, parameter, std::move(value)});
}

// Getters come through here too, so reading an unknown name also warns. The pointer leads into
// params_ and is good only until the next SetController.
Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type, const char* what) {
  if (!Ready()) {
    Warn("<controller>", "no animator controller to set '" + name + "' on");
    return nullptr;
  }
  int i = controller_->FindParameter(name);
  if (i < 0) {
    Warn("missing:" + name, "parameter '" + name + "' does not exist");
    return nullptr;
  }
  if (params_[i].type != type) {
    Warn("type:" + name, std::string("parameter '") + name + "' is not a " + what);
    return nullptr;
  }
  return &params_[i];
}

void Animator::SetBool(const std::string& name, bool value) {
  Param* p = FindParam(name, AnimatorParameterType::Bool, "bool");
  if (!p || (p->value != 0) == value) return;
  p->value = value ? 1 : 0;
  Record(name, value ? "true" : "false");
}

void Animator::SetFloat(const std::string& name, float value) {
  Param* p = FindParam(name, AnimatorParameterType::Float, "float");
  if (!p) return;
  // A stored NaN would differ from itself, so each later set would be recorded as a change.
  // Infinities are refused as well.
  if (!std::isfinite(value)) {
    Warn("nan:" + name, "parameter '" + name + "' cannot take a value that is not a number");
    return;
  }
  if (p->value == value) return;
  p->value = value;
  Record(name, FormatNumber(value));
}

void Animator::SetInteger(const std::string& name, int value) {
  Param* p = FindParam(name, AnimatorParameterType::Int, "int");
  if (!p || p->value == value) return;
  p->value = value;
  Record(name, std::to_string(value));
}

void Animator::SetTrigger(const std::string& name) {
  Param* p = FindParam(name, AnimatorParameterType::Trigger, "trigger");
  // Setting a trigger that is already set does nothing: two calls before a transition tests it
  // still give one transition.
  if (!p || p->value != 0) return;
  p->value = 1;
  Record(name, "set");
}

void Animator::ResetTrigger(const std::string& name) {
  Param* p = FindParam(name, AnimatorParameterType::Trigger, "trigger");
  if (!p || p->value == 0) return;
  p->value = 0;
  Record(name, "reset");
}

bool Animator::GetBool(const std::string& name) {
  Param* p = FindParam(name, AnimatorParameterType::Bool, "bool");
  return p && p->value != 0;
}
float Animator::GetFloat(const std::string& name) {
  Param* p = FindParam(name, AnimatorParameterType::Float, "float");
  return p ? static_cast<float>(p->value) : 0.0f;
}
int Animator::GetInteger(const std::string& name) {
  Param* p = FindParam(name, AnimatorParameterType::Int, "int");
  return p ? static_cast<int>(p->value) : 0;
}
bool Animator::IsTriggerSet(const std::string& name) {
  Param* p = FindParam(name, AnimatorParameterType::Trigger, "trigger");
  return p && p->value != 0;
}
bool Animator::HasParameter(const std::string& name) { return Ready() && controller_->FindParameter(name) >= 0; }

// ---- states -----------------------------------------------------------

void Animator::Play(const std::string& stateName) { CrossFade(stateName, 0); }

void Animator::CrossFade(const std::string& stateName, float duration) {
  if (!Ready()) {
    Warn("<controller>", "no animator controller to play '" + stateName + "' on");
    return;
  }
  int i = controller_->FindState(stateName);
  if (i < 0) {
    Warn("state:" + stateName, "state '" + stateName + "' does not exist");
    return;
  }
  // There is one request, so the last call before Tick wins. A negative, infinite or NaN duration
  // becomes 0, an immediate jump.
  request_ = {i, std::isfinite(duration) && duration > 0 ? duration : 0.0f, true};
}

// A state with a slot plays whatever the slot holds, even null; it does not fall back to its own
// clip.
const AnimationClip* Animator::ClipOf(int stateIndex) const {
  if (!controller_ || stateIndex < 0 || stateIndex >= static_cast<int>(controller_->states.size())) return nullptr;
  int slot = stateSlot_[stateIndex];
  return slot >= 0 ? slotClips_[slot] : controller_->states[stateIndex].clip.get();
}

AnimatorStateInfo Animator::InfoOf(const Playing& p) const {
  AnimatorStateInfo info;
  if (!controller_ || p.index < 0) return info;
  const AnimationClip* clip = ClipOf(p.index);
  info.name = controller_->states[p.index].name;
  info.normalizedTime = static_cast<float>(p.norm);
  info.length = clip ? clip->length : 0;
  info.loop = clip && clip->loop;
  info.valid = true;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return InfoOf(current_); }
AnimatorStateInfo Animator::GetNextStateInfo() const { return InfoOf(next_); }
// During a cross-fade this still answers for the outgoing state, until the fade completes.
bool Animator::IsInState(const std::string& name) const {
  return controller_ && current_.index >= 0 && controller_->states[current_.index].name == name;
}

// ---- slots ------------------------------------------------------------

bool Animator::HasSlot(const std::string& slot) { return Ready() && controller_->FindSlot(slot) >= 0; }

const AnimationClip* Animator::GetSlotClip(const std::string& slot) {
  if (!Ready()) return nullptr;
  int i = controller_->FindSlot(slot);
  return i < 0 ? nullptr : slotClips_[i];
}

// Only the pointer is stored, so the clip must stay alive while it is in the slot. Bad slots and
// missing clips log each time, not once per name.
bool Animator::SetSlotClip(const std::string& slot, const AnimationClip* clip) {
  if (!Ready()) {
    Warn("<controller>", "no animator controller for slot '" + slot + "'");
    return false;
  }
  int i = controller_->FindSlot(slot);
  if (i < 0) {
    Log::Warning("Animator on '" + gameObject()->name() + "': slot '" + slot + "' does not exist");
    return false;
  }
  if (!clip) {
    Log::Warning("Animator on '" + gameObject()->name() + "': no clip given for slot '" + slot + "'");
    return false;
  }
  slotClips_[i] = clip;
  bound_ = false;  // the new clip may move other parts
  return true;
}

bool Animator::SetSlotClipById(const std::string& slot, const std::string& clipId) {
  return SetSlotClip(slot, clipId.empty() ? nullptr : world().Service<AnimatorSystem>().FindClip(clipId));
}

// ---- parts ------------------------------------------------------------

void Animator::Rebind() {
  bound_ = true;
  if (!controller_) return;
  std::vector<std::string> names;
  auto want = [&](const AnimationClip* clip) {
    if (!clip) return;
    for (auto& n : clip->Parts())
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  // Clips of all states and slots count, playing or not, so a transition needs no new search and
  // parts the current clip leaves out can be put back to rest.
  for (size_t i = 0; i < controller_->states.size(); ++i) want(ClipOf(static_cast<int>(i)));
  for (const AnimationClip* c : slotClips_) want(c);

  std::vector<Part> parts;
  for (const std::string& name : names) {
    // An animated transform holds rest plus offset. Measuring it again would build the offset in:
    // rest height 1 with offset 0.2 would come back as 1.2.
    auto old = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.name == name && p.object; });
    if (old != parts_.end()) {  // keep the rest pose taken before it was animated
      parts.push_back(*old);
      continue;
    }
    // Nearest descendant of that name, breadth first.
    std::deque<Transform*> open(transform().children().begin(), transform().children().end());
    // If the search runs dry, the name gets no Part and its offsets go nowhere. An object that is
    // not alive cannot match, but its children are still searched.
    while (!open.empty()) {
      Transform* t = open.front();
      open.pop_front();
      if (t->gameObject()->IsAlive() && t->gameObject()->name() == name) {
        parts.push_back({name, t->gameObject(), t->localPosition(), t->localRotation()});
        break;
      }
      for (Transform* c : t->children()) open.push_back(c);
    }
  }
  parts_ = std::move(parts);
  partsLinked_ = false;
}

// ---- playback ---------------------------------------------------------

void Animator::Advance(Playing& p, float dt) {
  const AnimationClip* clip = ClipOf(p.index);
  // FireEvents adds one slack to prevNorm and needs the result to lie strictly below an event.
  // Starting two slacks under zero gives -0.00001, so an event at 0 fires on the first advance.
  p.prevNorm = p.fresh ? -2 * kTimeSlack : p.norm;
  p.fresh = false;
  if (!clip) return;
  float stateSpeed = controller_->states[p.index].speed;
  // Normalised time counts whole loops and is not wrapped: 0.02 s at speed 1 in a 0.8 s clip adds
  // 0.025.
  p.norm += static_cast<double>(dt) * stateSpeed / clip->length;
}

void Animator::FireEvents(const Playing& p) {
  const AnimationClip* clip = ClipOf(p.index);
  if (!clip || clip->events.empty() || !(p.norm > p.prevNorm)) return;
  int gen = generation_;
  long long first = static_cast<long long>(std::floor(p.prevNorm));
  // The slack can reach into the next loop, whose event at 0 is then due. Going from 0.9 to 1.3
  // covers loops 0 and 1, so an event at 0.25 fires at 1.25.
  long long last = static_cast<long long>(std::floor(p.norm + kTimeSlack));
  // Time runs on past 1 in a clip that does not loop, but only loop 0 has events, so none repeats.
  if (!clip->loop) first = last = 0;
  // After a long hitch the latest loops are kept and the older ones dropped.
  if (last - first > kMaxLoopsPerFrame) first = last - kMaxLoopsPerFrame;
  for (long long k = first; k <= last; ++k)
    for (const AnimationEventDef& e : clip->events) {
      double at = static_cast<double>(k) + e.time;
      // Both ends shifted by the slack: an event at the very end still fires
      // when float steps stop a hair short of it, and never twice.
      if (p.prevNorm + kTimeSlack < at && at <= p.norm + kTimeSlack) {
        OnAnimationEvent.Invoke(e.name);
        if (gen != generation_ || !IsAlive()) return;  // a listener swapped the controller or destroyed us
      }
    }
}

// All conditions must hold, and an empty list passes. Each paramIndex must already be resolved, as
// it is used unchecked.
bool Animator::ConditionsPass(const AnimatorTransitionDef& t) const {
  for (const AnimatorConditionDef& c : t.when) {
    double v = params_[c.paramIndex].value;
    bool ok = false;
    switch (c.is) {
      case AnimatorConditionMode::True:
        ok = v != 0;
        break;
      case AnimatorConditionMode::False:
        ok = v == 0;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.value;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.value;
        break;
      case AnimatorConditionMode::Equals:
        // The threshold is cut to a whole number, so 2.9 tests as 2.
        ok = v == std::trunc(c.value);
        break;
      case AnimatorConditionMode::NotEquals:
        ok = v != std::trunc(c.value);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// For a looping clip with an exit time below 1 this is true only in the frame that crosses it: if
// another condition fails at 0.75, the next chance is 1.75. Otherwise it stays true once reached,
// so 1.5 passes from then on.
bool Animator::ExitTimePassed(const AnimatorTransitionDef& t) const {
  const AnimationClip* clip = ClipOf(current_.index);
  double n = current_.norm + kTimeSlack, prev = current_.prevNorm + kTimeSlack;
  if (clip && clip->loop && t.exitTime < 1) {
    // Met in the frame that passes it, once per loop.
    long long lo = static_cast<long long>(std::floor(prev)), hi = static_cast<long long>(std::floor(n));
    for (long long k = std::max(lo, hi - kMaxLoopsPerFrame); k <= hi; ++k) {
      double at = static_cast<double>(k) + t.exitTime;
      if (prev < at && at <= n) return true;
    }
    return false;
  }
  return n >= t.exitTime;
}

void Animator::EvaluateTransitions() {
  auto tryFire = [&](const AnimatorTransitionDef& t) {
    // Without this, a from-any transition whose condition stays true would restart its own state
    // again and again.
    if (t.fromIndex < 0 && t.toIndex == current_.index && !t.toSelf) return false;
    if (!ConditionsPass(t)) return false;
    if (t.hasExitTime() && !ExitTimePassed(t)) return false;
    // Triggers are cleared only after every test has passed, so one waiting for an exit time stays
    // set.
    for (const AnimatorConditionDef& c : t.when)
      if (params_[c.paramIndex].type == AnimatorParameterType::Trigger) {
        params_[c.paramIndex].value = 0;
        Record(c.param, "consumed");
      }
    Begin(t.toIndex, t.duration);
    return true;
  };
  // From-any transitions are tried before the current state's own; within each group the first in
  // list order that passes wins.
  for (const auto& t : controller_->transitions)
    if (t.fromIndex < 0 && tryFire(t)) return;
  for (const auto& t : controller_->transitions)
    if (t.fromIndex >= 0 && t.fromIndex == current_.index && tryFire(t)) return;
}

void Animator::Begin(int state, float duration) {
  // Interrupting a cross-fade continues from whichever side dominates.
  if (IsInTransition()) {
    // At 0.06 s into a 0.2 s fade the ratio is 0.3 and the old state stays; from 0.1 s the
    // incoming one takes over. The other side is dropped at once, not blended out.
    if (fadeDuration_ <= 0 || fadeElapsed_ / fadeDuration_ >= 0.5f) current_ = next_;
    next_ = Playing{};
  }
  Playing p;
  p.index = state;
  if (duration <= 0) {
    current_ = p;
  } else {
    next_ = p;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
  }
}

void Animator::SamplePlaying(const Playing& p, Pose& out) const {
  const AnimationClip* clip = ClipOf(p.index);
  if (!clip) return;
  double n = std::max(0.0, p.norm);
  // At 2.25 a looping clip samples phase 0.25, while one that does not loop holds its end at 1.
  float phase = clip->loop ? static_cast<float>(n - std::floor(n)) : static_cast<float>(std::min(n, 1.0));
  clip->Sample(phase, out);
}

void Animator::ApplyPose() {
  const AnimationClip* clip = ClipOf(current_.index);
  if (!IsInTransition() && clip && clip == posedClip_) {
    // The same parts as last frame: reset and sample again without building a new pose.
    size_t before = pose_.size();
    // Sampling may leave a channel unwritten, so last frame's values must be cleared first.
    for (PartPose* entry : poseEntries_) *entry = PartPose{};
    SamplePlaying(current_, pose_);
    // A larger pose has entries that the stored pointers do not cover yet.
    if (pose_.size() != before) partsLinked_ = false;
  } else {
    Pose a;
    SamplePlaying(current_, a);
    if (IsInTransition()) {
      Pose b;
      SamplePlaying(next_, b);
      pose_ = BlendPoses(a, b, fadeDuration_ > 0 ? Mathf::Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f);
      // A blend can hold parts from two clips; null forces a fresh pose once the fade is over.
      posedClip_ = nullptr;
    } else {
      pose_ = std::move(a);
      posedClip_ = clip;
    }
    partsLinked_ = false;
  }
  if (!partsLinked_) {
    poseEntries_.clear();
    for (auto& entry : pose_) poseEntries_.push_back(&entry.second);
    for (Part& part : parts_) {
      auto it = pose_.find(part.name);
      part.offset = it == pose_.end() ? nullptr : &it->second;
    }
    partsLinked_ = true;
  }
  static const PartPose rest;
  for (const Part& part : parts_) {
    GameObject* go = part.object.get();
    if (!go) continue;
    const PartPose& off = part.offset ? *part.offset : rest;
    // Written from the stored rest pose, not the current transform, so offsets do not pile up from
    // frame to frame. The rotation offset applies in the part's own rest orientation.
    go->transform().SetLocalPositionAndRotation(part.restPosition + off.position, part.restRotation * off.rotation);
  }
}

void Animator::Tick(float dt) {
  if (!Ready()) return;
  if (!bound_) Rebind();
  int gen = generation_;
  // A negative speed pauses instead of playing backwards. The fade timer uses the same step, so
  // speed 2 ends a 0.4 s fade in 0.2 s of game time.
  float d = std::isfinite(dt) && std::isfinite(speed) ? dt * std::max(speed, 0.0f) : 0.0f;

  Advance(current_, d);
  FireEvents(current_);
  if (gen != generation_ || !IsAlive()) return;
  if (IsInTransition()) {
    Advance(next_, d);
    FireEvents(next_);
    if (gen != generation_ || !IsAlive()) return;
    fadeElapsed_ += d;
    if (fadeElapsed_ + kTimeSlack >= fadeDuration_) {
      // The incoming state keeps its time, so its clip runs on without a jump, and its transitions
      // can be tested in this same tick.
      current_ = next_;
      next_ = Playing{};
    }
  }

  // A request goes ahead of the transitions, which are not looked at in this tick, so their
  // triggers stay set. It is also the only way to interrupt a running fade.
  if (request_.pending) {
    request_.pending = false;
    Begin(request_.state, request_.duration);
  } else if (!IsInTransition()) {
    EvaluateTransitions();
  }
  // A listener may have changed a slot clip during the events above, which clears bound_ again.
  if (!bound_) Rebind();
  ApplyPose();
}

}  // namespace eng
