/*
 * Resolves names in localized text from a dialogue blackboard. Asking a world for the registration
 * service adds one shared source to that world's formatter, which then offers each selector to
 * TryEvaluateSelector. A false result means the source did not handle the selector.
 */
#include "quests/localized/BlackboardSource.h"

#include <memory>
#include <stdexcept>

#include "engine/dialogue/Blackboard.h"

namespace ZPKLocalization::Source {

namespace {

// One per world: its string tables get the source when it is made.
class Registration : public eng::WorldService {
 public:
  explicit Registration(eng::World& world) : source(std::make_shared<BlackboardSource>()) {
    world.Service<eng::Localization>().formatter().AddSource(source);
  }
  // Shared with the formatter, and kept here so that EnsureRegistered can return the same object
  // each time.
  std::shared_ptr<BlackboardSource> source;
};

// Folds only A to Z; other bytes, such as those of accented letters, compare as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

BlackboardSource& BlackboardSource::EnsureRegistered(eng::World& world) {
  return *world.Service<Registration>().source;
}

bool BlackboardSource::TryEvaluateSelector(const eng::SmartFormatter&, const eng::FormatValue& current,
                                           std::string_view selector, eng::FormatValue& result) {
  // Matches only a value stored as exactly this pointer type; a pointer to a non-const blackboard
  // would not be recognised.
  const auto* bb = std::any_cast<const eng::Blackboard*>(&current);
  if (!bb) return false;
  // A null blackboard, an unknown name and a variable without a value all end at the fallback
  // below.
  if (*bb)
    if (const eng::FormatValue* v = (*bb)->Find(selector); v && v->has_value()) {
      result = *v;
      return true;
    }
  if (!FallbackToVariableName) return false;
  result = std::string(selector);
  return true;
}

std::function<bool(std::string_view, std::string_view)> BlackboardSource::GetCaseSensitivityComparison(
    const eng::SmartFormatter& formatter) {
  switch (formatter.caseSensitivity) {
    case eng::CaseSensitivity::CaseSensitive:
      return [](std::string_view a, std::string_view b) { return a == b; };
    case eng::CaseSensitivity::CaseInsensitive:
      return [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
          if (Lower(a[i]) != Lower(b[i])) return false;
        return true;
      };
  }
  // Reached only by a value outside the enum cases above, since both of those return.
  throw std::invalid_argument("The case sensitivity type [" +
                              std::to_string(static_cast<int>(formatter.caseSensitivity)) + "] is unknown.");
}

}  // namespace ZPKLocalization::Source
