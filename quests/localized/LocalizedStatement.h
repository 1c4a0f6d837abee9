#pragma once
// Lines of the NPC dialogue trees as references into the string tables, so
// they are said in the player's language; a line may name variables of the
// dialogue's blackboard ("Halo {playerName}!"), filled in when it is said.
#include <optional>
#include <string>

#include "engine/dialogue/Blackboard.h"
#include "engine/dialogue/Statement.h"
#include "engine/i18n/LocalizedString.h"

namespace ZPKLocalization {

class LocalizedStatement {
 public:
  eng::LocalizedString localizedText;
  std::string audio;
  std::string meta;

  LocalizedStatement() = default;
  LocalizedStatement(std::string table, std::string entry, std::string audioClip = {}, std::string metaText = {});
  explicit LocalizedStatement(eng::LocalizedString reference, std::string audioClip = {}, std::string metaText = {});

  // The text in the current locale; empty (no value) without a reference.
  std::optional<std::string> text() const;
  // A plain statement whose text has the blackboard's variables filled in.
  eng::Statement BlackboardReplace(const eng::Blackboard* blackboard) const;
  std::string ToString() const;

  static void Reflect(eng::FieldList<LocalizedStatement>& f) {
    f.Field("localizedText", &LocalizedStatement::localizedText)
        .Field("audio", &LocalizedStatement::audio)
        .Field("meta", &LocalizedStatement::meta);
  }
};

class LocalizedStringExtension {
 public:
  // The entry in the current locale with the blackboard as the formatter's
  // only argument; no value for an empty reference.
  static std::optional<std::string> GetLocalizedStringBlackboard(const eng::LocalizedString& reference,
                                                                 const eng::Blackboard* blackboard);
  // "Table/key", or "None" for an empty reference.
  static std::string ToHumanString(const eng::LocalizedString& reference);
};

}  // namespace ZPKLocalization
