/*
 * Reads condition and action tasks from content and supplies the built-in kinds that test and set
 * blackboard variables. The codecs hand a JSON object to the registry, whose factory for its
 * "type" builds the task and fills in its fields; a JSON null leaves the pointer empty.
 * RegisterBuiltInTasks has to run before content naming these kinds is read, since the registry
 * fails on a type it does not know.
 */
#include "engine/dialogue/Tasks.h"

#include "engine/dialogue/Blackboard.h"

namespace eng {

void FieldCodec<std::shared_ptr<ConditionTask>>::Read(const Json& j, std::shared_ptr<ConditionTask>& out,
                                                      LoadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  out = ConditionTasks::Create(j, ctx);
  // The flag belongs to the base class and is absent from the kinds' own Reflect lists, so it is
  // read here once the task exists.
  if (j.contains("invert")) {
    if (!j["invert"].is_boolean()) ctx.Fail("\"invert\" must be true or false");
    out->invert = j["invert"].get<bool>();
  }
}

void FieldCodec<std::shared_ptr<ActionTask>>::Read(const Json& j, std::shared_ptr<ActionTask>& out, LoadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  out = ActionTasks::Create(j, ctx);
}

namespace {

// A type of its own, so that fields holding it are read through ReadBlackboardValue by the codec
// below.
struct VariableValue {
  FormatValue value;
};

}  // namespace

template <>
struct FieldCodec<VariableValue> {
  static void Read(const Json& j, VariableValue& out, LoadContext& ctx) { out.value = ReadBlackboardValue(j, ctx); }
  static void Write(const VariableValue&, Json& out) { out = nullptr; }
};

namespace {

// A value that cannot be turned into text counts as empty text, so two such values compare equal.
std::string TextOf(const FormatValue& v) {
  std::string s;
  if (!SmartFormatter::ToText(v, {}, s)) s.clear();
  return s;
}

class CheckVariable : public ConditionTask {
 public:
  std::string variable;
  VariableValue value;
  static void Reflect(FieldList<CheckVariable>& f) {
    f.Field("variable", &CheckVariable::variable).Field("value", &CheckVariable::value);
  }

 protected:
  bool OnCheck(TaskContext& ctx) const override {
    // A missing blackboard or variable gives false before "invert" is applied, so an inverted
    // check passes then.
    if (!ctx.blackboard) return false;
    const FormatValue* v = ctx.blackboard->Find(variable);
    return v && TextOf(*v) == TextOf(value.value);
  }
};

class HasVariable : public ConditionTask {
 public:
  std::string variable;
  static void Reflect(FieldList<HasVariable>& f) { f.Field("variable", &HasVariable::variable); }

 protected:
  bool OnCheck(TaskContext& ctx) const override { return ctx.blackboard && ctx.blackboard->Has(variable); }
};

class SetVariable : public ActionTask {
 public:
  std::string variable;
  VariableValue value;
  static void Reflect(FieldList<SetVariable>& f) {
    f.Field("variable", &SetVariable::variable).Field("value", &SetVariable::value);
  }
  void Execute(TaskContext& ctx, Done done) override {
    if (!ctx.blackboard) return done(false);
    ctx.blackboard->Set(variable, value.value);
    done(true);
  }
  std::string Info() const override { return "Set " + variable; }
};

}  // namespace

void RegisterBuiltInTasks() {
  ConditionTasks::Register<CheckVariable>("CheckVariable");
  ConditionTasks::Register<HasVariable>("HasVariable");
  ActionTasks::Register<SetVariable>("SetVariable");
}

}  // namespace eng
