/*
 * Binds a controller's JSON fields to its members, then checks them and turns the names they use
 * into indices. The Reflect functions list what is read; Validate works on the filled lists and
 * stores positions in the states and parameters vectors. Those positions go stale if either vector
 * is reordered afterwards, so Validate has to run again after such a change. ctx.field is set
 * ahead of the checks to the place being looked at, so that a failure can be tied to it.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <set>

namespace eng {

void AnimatorParameterDef::Reflect(FieldList<AnimatorParameterDef>& f) {
  f.Field("name", &AnimatorParameterDef::name)
      .Field("type", &AnimatorParameterDef::type)
      .Custom("default", [](AnimatorParameterDef& p, const Json& j, LoadContext& ctx) {
        // A bool is stored as 1 or 0, so one float member serves all four parameter types. The
        // declared type is not consulted, so a bool parameter may also be given as 0 or 1.
        if (j.is_boolean())
          p.defaultValue = j.get<bool>() ? 1.0f : 0.0f;
        else if (j.is_number())
          p.defaultValue = j.get<float>();
        else
          ctx.Fail("expected true, false or a number");
      });
}

void AnimatorController::Reflect(FieldList<AnimatorController>& f) {
  f.Field("parameters", &AnimatorController::parameters)
      .Field("slots", &AnimatorController::slots)
      .Field("defaultState", &AnimatorController::defaultState)
      .Field("states", &AnimatorController::states)
      .Field("transitions", &AnimatorController::transitions);
}

int AnimatorController::FindState(const std::string& name) const {
  // Exact match, first hit wins; once Validate has passed, names are unique and the first hit is
  // the only one.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}
int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}
int AnimatorController::FindSlot(const std::string& name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

bool ModeFits(AnimatorConditionMode m, AnimatorParameterType t) {
  using M = AnimatorConditionMode;
  switch (t) {
    // A trigger can only be tested for True, which is also the mode a condition has when "is" is
    // left out.
    case AnimatorParameterType::Trigger:
      return m == M::True;
    case AnimatorParameterType::Bool:
      return m == M::True || m == M::False;
    case AnimatorParameterType::Float:
      return m == M::Greater || m == M::Less;
    case AnimatorParameterType::Int:
      return m == M::Greater || m == M::Less || m == M::Equals || m == M::NotEquals;
  }
  // Reached only if t holds a value outside the four enumerators.
  return false;
}

template <class T>
void CheckUnique(const std::vector<T>& items, const char* list, LoadContext& ctx) {
  std::set<std::string> seen;
  for (size_t i = 0; i < items.size(); ++i) {
    ctx.field = std::string(list) + "[" + std::to_string(i) + "].name";
    if (items[i].name.empty()) ctx.Fail("a name is needed");
    // insert reports false when the name is already in the set, so the later duplicate is blamed:
    // "Idle", "Walk", "Idle" fails at index 2.
    if (!seen.insert(items[i].name).second) ctx.Fail("the name '" + items[i].name + "' is used twice");
  }
}

}  // namespace

void AnimatorController::Validate(LoadContext& ctx) {
  // The checks below overwrite ctx.field, so the caller's value is kept here and put back at the
  // end.
  std::string base = ctx.field;
  CheckUnique(parameters, "parameters", ctx);
  CheckUnique(slots, "slots", ctx);
  CheckUnique(states, "states", ctx);
  if (states.empty()) {
    ctx.field = "states";
    ctx.Fail("a controller needs at least one state");
  }
  for (size_t i = 0; i < parameters.size(); ++i) {
    ctx.field = "parameters[" + std::to_string(i) + "].default";
    if (!std::isfinite(parameters[i].defaultValue)) ctx.Fail("expected a finite number");
  }
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimatorStateDef& s = states[i];
    std::string at = "states[" + std::to_string(i) + "]";
    ctx.field = at + ".slot";
    // A state with neither clip nor slot passes; only an unknown slot, or both together, is
    // refused.
    if (!s.slot.empty() && FindSlot(s.slot) < 0) ctx.Fail("no slot named '" + s.slot + "'");
    if (!s.slot.empty() && s.clip) ctx.Fail("a state plays either a clip or a slot, not both");
    ctx.field = at + ".speed";
    // NaN < 0 is false, so the finite test is needed to catch NaN. Speed 0 is allowed.
    if (!std::isfinite(s.speed) || s.speed < 0) ctx.Fail("a state's speed is a number, 0 or more");
  }
  ctx.field = "defaultState";
  // Falling back to index 0 is valid only because an empty state list was refused above.
  defaultIndex_ = defaultState.empty() ? 0 : FindState(defaultState);
  if (defaultIndex_ < 0) ctx.Fail("no state named '" + defaultState + "'");

  for (size_t i = 0; i < transitions.size(); ++i) {
    AnimatorTransitionDef& t = transitions[i];
    std::string at = "transitions[" + std::to_string(i) + "]";
    ctx.field = at + ".from";
    // -1 stands both for any state and for a name not found, so the next test has to compare the
    // text again to tell them apart.
    t.fromIndex = t.from == kAnyState ? -1 : FindState(t.from);
    if (t.from != kAnyState && t.fromIndex < 0) ctx.Fail("no state named '" + t.from + "'");
    ctx.field = at + ".to";
    t.toIndex = FindState(t.to);
    if (t.toIndex < 0) ctx.Fail("no state named '" + t.to + "'");
    ctx.field = at + ".duration";
    if (!std::isfinite(t.duration) || t.duration < 0) ctx.Fail("a cross-fade lasts 0 seconds or more");
    ctx.field = at + ".exitTime";
    // A negative exit time is accepted here, since it means there is none.
    if (!std::isfinite(t.exitTime)) ctx.Fail("expected a finite number");
    // Without either, the transition would fire on every frame.
    ctx.field = at;
    if (t.when.empty() && !t.hasExitTime()) ctx.Fail("a transition needs a condition or an exit time");
    for (size_t c = 0; c < t.when.size(); ++c) {
      AnimatorConditionDef& cond = t.when[c];
      ctx.field = at + ".when[" + std::to_string(c) + "]";
      cond.paramIndex = FindParameter(cond.param);
      if (cond.paramIndex < 0) ctx.Fail("no parameter named '" + cond.param + "'");
      // This line relies on Fail not returning: a paramIndex of -1 would read outside the vector.
      if (!ModeFits(cond.is, parameters[cond.paramIndex].type)) ctx.Fail("this test does not fit the parameter's type");
      if (!std::isfinite(cond.value)) ctx.Fail("expected a finite value");
    }
  }
  ctx.field = base;
}

}  // namespace eng
