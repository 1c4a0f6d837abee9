/*
 * Reads blackboard variables from content and looks them up by name. The codec turns each member
 * of a JSON object into a typed value through ReadBlackboardValue, and GetText formats one through
 * the text formatter.
 */
#include "engine/dialogue/Blackboard.h"

#include "engine/i18n/LocalizedString.h"

namespace eng {

FormatValue ReadBlackboardValue(const Json& j, LoadContext& ctx) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>();
  // Must come before the is_number test, which is true for integers too: 10 is kept as an int,
  // 10.5 as a float.
  if (j.is_number_integer()) {
    long long v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) ctx.Fail("number out of range");
    return static_cast<int>(v);
  }
  if (j.is_number()) return j.get<float>();
  if (j.is_object() && j.size() == 1 && j.contains("localized")) {
    LocalizedString ref;
    ReadField(j["localized"], ref, ctx);
    return ref;
  }
  ctx.Fail("expected text, a number, true/false or {\"localized\": \"Table/key\"}");
}

void FieldCodec<BlackboardValues>::Read(const Json& j, BlackboardValues& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected an object of variable names and values");
  // Content replaces the earlier variables; it is not merged into them.
  out.clear();
  std::string base = ctx.field;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key().empty()) ctx.Fail("a variable needs a name");
    // Errors name the variable, as in "variables.gold". The caller's field name is put back after
    // the loop.
    ctx.field = base + "." + it.key();
    out[it.key()] = ReadBlackboardValue(it.value(), ctx);
  }
  ctx.field = base;
}

const FormatValue* Blackboard::Find(std::string_view name) const {
  auto it = variables.find(name);
  return it == variables.end() ? nullptr : &it->second;
}

// Removing a missing name does nothing. Pointers that Find returned for a removed variable become
// invalid.
void Blackboard::Remove(std::string_view name) {
  auto it = variables.find(name);
  if (it != variables.end()) variables.erase(it);
}

std::string Blackboard::GetText(std::string_view name) const {
  std::string out;
  if (const FormatValue* v = Find(name))
    if (!SmartFormatter::ToText(*v, {}, out)) out.clear();
  return out;
}

}  // namespace eng
