#pragma once
// Named variables of one dialogue or one actor. A value is whatever the
// text formatter can show: text, numbers, bools or a localized string
// reference. In content: "variables": {"playerName": "Ayu", "gold": 10,
// "title": {"localized": "Dialogue/title_farmer"}}.
#include <map>
#include <string>
#include <string_view>

#include "engine/i18n/SmartFormat.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

namespace eng {

using BlackboardValues = std::map<std::string, FormatValue, std::less<>>;

template <>
struct FieldCodec<BlackboardValues> {
  static void Read(const Json& j, BlackboardValues& out, LoadContext& ctx);
  static void Write(const BlackboardValues&, Json& out) { out = Json::object(); }
};

class Blackboard : public Component {
 public:
  BlackboardValues variables;

  bool Has(std::string_view name) const { return variables.find(name) != variables.end(); }
  // Null when the variable is missing.
  const FormatValue* Find(std::string_view name) const;
  void Set(const std::string& name, FormatValue value) { variables[name] = std::move(value); }
  void Remove(std::string_view name);
  // The variable as text ("" when missing or without a text form).
  std::string GetText(std::string_view name) const;

  static void Reflect(FieldList<Blackboard>& f) { f.Field("variables", &Blackboard::variables); }
};

// One value from content: a string, number, bool or {"localized": "Table/key"}.
FormatValue ReadBlackboardValue(const Json& j, LoadContext& ctx);

}  // namespace eng
