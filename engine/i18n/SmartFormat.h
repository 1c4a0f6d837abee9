#pragma once
// Text formatting for localized strings: "{0}" takes an argument by
// position, "{name}" and "{item.name}" walk selectors through sources, and
// "{0:0.#}" formats a number. Numbers always use "." as the decimal point,
// whatever the process locale.
//
//   SmartFormatter f;
//   f.Format("{0} caught {1} dinos", {std::string("Ayu"), 3});     // "Ayu caught 3 dinos"
//   f.Format("Hello {player.name}", {NamedArgs{{"player", NamedArgs{{"name", std::string("Ayu")}}}}});
//
// Selectors are letters, digits and "_", joined by the operator ".". "{{"
// and "}}" are literal braces; any other brace that doesn't form a
// placeholder is kept as written. A selector nothing resolves keeps its
// placeholder in the text and logs a warning.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using FormatValue = std::any;
using FormatArgs = std::vector<FormatValue>;
// Named values for "{name}" selectors; a value may itself be NamedArgs.
using NamedArgs = std::map<std::string, FormatValue, std::less<>>;

enum class CaseSensitivity { CaseSensitive, CaseInsensitive };

class SmartFormatter;

// Resolves a selector on a value. A game system registers one to let texts
// name its data (the dialogue's blackboard variables, for instance).
class FormatSource {
 public:
  virtual ~FormatSource() = default;
  // `current` is the first argument for the first selector of a named
  // placeholder, else the previous selector's result. Returns true, with
  // `result` set, when this source handles the selector.
  virtual bool TryEvaluateSelector(const SmartFormatter& formatter, const FormatValue& current,
                                   std::string_view selector, FormatValue& result) = 0;
};

class SmartFormatter {
 public:
  SmartFormatter();

  std::string Format(std::string_view text, const FormatArgs& args = {}) const;

  // Sources are asked in the order added, before the built-in one for NamedArgs.
  void AddSource(std::shared_ptr<FormatSource> source);
  void RemoveSource(const FormatSource* source);

  // How selector names compare with the names of NamedArgs and of sources
  // that ask.
  CaseSensitivity caseSensitivity = CaseSensitivity::CaseSensitive;
  bool NamesEqual(std::string_view a, std::string_view b) const;

  // The text form of a value: strings as they are, numbers with ".", bools
  // as True/False, localized string references in the current locale.
  // False for a value with no text form.
  static bool ToText(const FormatValue& value, std::string_view format, std::string& out);

 private:
  bool Resolve(std::string_view selectors, const FormatArgs& args, FormatValue& out) const;

  std::vector<std::shared_ptr<FormatSource>> sources_;
  std::shared_ptr<FormatSource> named_;
};

// A number in a .NET-like pattern, with "." as decimal point and "," as
// group separator: "0.#", "0.00", "#,##0", "000"; or "F2", "N0", "D3".
// Rounds half away from zero. An empty pattern gives the shortest text that
// reads back to the same value. False (out untouched) for an unknown pattern.
bool FormatNumber(double value, std::string_view pattern, std::string& out);
// Shortest round-trip text of a float, "." as decimal point ("0.1", "3", "-2.5").
std::string NumberText(float value);
std::string NumberText(double value);

}  // namespace eng
