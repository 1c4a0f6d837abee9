#pragma once
// An animator controller: parameters, states playing clips, transitions
// between them and named override slots. Authored as JSON under
// content/animators/:
//
//   {"type": "AnimatorController", "id": "dino_field",
//    "parameters": [{"name": "isWalk", "type": "bool"},
//                   {"name": "onAttack", "type": "trigger"},
//                   {"name": "speed", "type": "float", "default": 1}],
//    "slots": [{"name": "Dino Skill Slot Animation", "clip": "dino_skill_roar"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "dino_idle"},
//               {"name": "Skill", "slot": "Dino Skill Slot Animation"}],
//    "transitions": [
//      {"from": "Idle", "to": "Walk", "when": [{"param": "isWalk", "is": "true"}], "duration": 0.15},
//      {"from": "Any State", "to": "Attack", "when": [{"param": "onAttack"}]},
//      {"from": "Attack", "to": "Idle", "exitTime": 1}]}
//
// Conditions: "is" is "true" (the default; bools and triggers), "false"
// (bools), "greater" / "less" (floats and ints, against "value"),
// "equals" / "notEquals" (ints). A transition fires when all its
// conditions hold and, with an exit time, once the state's normalised time
// has reached it (on a looping state an exit time below 1 is met once per
// loop). Transitions from "Any State" are tried first, then those of the
// current state, in file order; the first that passes wins. An Any State
// transition does not restart the state it leads to unless "toSelf" is set.
// The cross-fade "duration" is in seconds.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/runtime/Assets.h"

namespace eng {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };
enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEquals };

}  // namespace eng

DINO_ENUM_NAMES(eng::AnimatorParameterType, "bool", "trigger", "float", "int")
DINO_ENUM_NAMES(eng::AnimatorConditionMode, "true", "false", "greater", "less", "equals", "notEquals")

namespace eng {

inline constexpr const char* kAnyState = "Any State";

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
  static void Reflect(FieldList<AnimatorParameterDef>& f);
};

struct AnimatorSlotDef {
  std::string name;
  AssetRef<AnimationClip> clip;  // may be empty
  static void Reflect(FieldList<AnimatorSlotDef>& f) {
    f.Field("name", &AnimatorSlotDef::name).Field("clip", &AnimatorSlotDef::clip);
  }
};

struct AnimatorStateDef {
  std::string name;
  AssetRef<AnimationClip> clip;
  std::string slot;  // plays the clip in this override slot instead
  float speed = 1;
  static void Reflect(FieldList<AnimatorStateDef>& f) {
    f.Field("name", &AnimatorStateDef::name)
        .Field("clip", &AnimatorStateDef::clip)
        .Field("slot", &AnimatorStateDef::slot)
        .Field("speed", &AnimatorStateDef::speed);
  }
};

struct AnimatorConditionDef {
  std::string param;
  AnimatorConditionMode is = AnimatorConditionMode::True;
  float value = 0;
  int paramIndex = -1;  // resolved on load
  static void Reflect(FieldList<AnimatorConditionDef>& f) {
    f.Field("param", &AnimatorConditionDef::param)
        .Field("is", &AnimatorConditionDef::is)
        .Field("value", &AnimatorConditionDef::value);
  }
};

struct AnimatorTransitionDef {
  std::string from;
  std::string to;
  std::vector<AnimatorConditionDef> when;
  float exitTime = -1;  // below 0: none
  float duration = 0.25f;
  bool toSelf = false;
  int fromIndex = -1;  // -1: any state; resolved on load
  int toIndex = -1;
  static void Reflect(FieldList<AnimatorTransitionDef>& f) {
    f.Field("from", &AnimatorTransitionDef::from)
        .Field("to", &AnimatorTransitionDef::to)
        .Field("when", &AnimatorTransitionDef::when)
        .Field("exitTime", &AnimatorTransitionDef::exitTime)
        .Field("duration", &AnimatorTransitionDef::duration)
        .Field("toSelf", &AnimatorTransitionDef::toSelf);
  }
  bool hasExitTime() const { return exitTime >= 0; }
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorSlotDef> slots;
  std::vector<AnimatorStateDef> states;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorTransitionDef> transitions;

  static void Reflect(FieldList<AnimatorController>& f);
  // Checks names and conditions, and resolves them to indices.
  void Validate(LoadContext& ctx) override;

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;
  int FindSlot(const std::string& name) const;
  int defaultStateIndex() const { return defaultIndex_; }

 private:
  int defaultIndex_ = 0;
};

}  // namespace eng
