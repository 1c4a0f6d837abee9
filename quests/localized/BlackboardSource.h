#pragma once
// Lets a localized line name blackboard variables: "{playerName}" is the
// variable's value (a localized text variable gives its text in the
// current locale). A variable the blackboard lacks shows its own name, so
// a missing value is visible without breaking the line.
#include <functional>
#include <string_view>

#include "engine/i18n/Localization.h"

namespace ZPKLocalization::Source {

class BlackboardSource : public eng::FormatSource {
 public:
  bool FallbackToVariableName = true;

  bool TryEvaluateSelector(const eng::SmartFormatter& formatter, const eng::FormatValue& current,
                           std::string_view selector, eng::FormatValue& result) override;
  // How names compare under the formatter's settings; throws
  // std::invalid_argument for a setting it does not know.
  static std::function<bool(std::string_view, std::string_view)> GetCaseSensitivityComparison(
      const eng::SmartFormatter& formatter);

  // Adds the source to the world's string tables once.
  static BlackboardSource& EnsureRegistered(eng::World& world);
};

}  // namespace ZPKLocalization::Source
