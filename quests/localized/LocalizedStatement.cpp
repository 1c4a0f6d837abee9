/*
 * Turns a table reference into the text an actor says. BlackboardReplace hands the reference and
 * blackboard to GetLocalizedStringBlackboard, which formats the entry through the world's
 * localization service, then packs the result with the untouched audio and meta into a plain
 * statement. The text is looked up on each call and not kept in the statement.
 */
#include "quests/localized/LocalizedStatement.h"

#include "engine/i18n/Localization.h"
#include "quests/localized/BlackboardSource.h"

namespace ZPKLocalization {

LocalizedStatement::LocalizedStatement(std::string table, std::string entry, std::string audioClip,
                                       std::string metaText)
    : localizedText(std::move(table), std::move(entry)), audio(std::move(audioClip)), meta(std::move(metaText)) {}

LocalizedStatement::LocalizedStatement(eng::LocalizedString reference, std::string audioClip, std::string metaText)
    : localizedText(std::move(reference)), audio(std::move(audioClip)), meta(std::move(metaText)) {}

std::optional<std::string> LocalizedStatement::text() const {
  if (localizedText.IsEmpty()) return std::nullopt;
  return localizedText.GetLocalizedString(localizedText.key);
}

eng::Statement LocalizedStatement::BlackboardReplace(const eng::Blackboard* blackboard) const {
  // An empty reference has no text, so the statement gets an empty string but still carries its
  // audio and meta.
  return eng::Statement(LocalizedStringExtension::GetLocalizedStringBlackboard(localizedText, blackboard).value_or(""),
                        audio, meta);
}

std::string LocalizedStatement::ToString() const {
  if (localizedText.IsEmpty()) return "None";
  return LocalizedStringExtension::ToHumanString(localizedText);
}

std::optional<std::string> LocalizedStringExtension::GetLocalizedStringBlackboard(const eng::LocalizedString& reference,
                                                                                  const eng::Blackboard* blackboard) {
  if (reference.IsEmpty()) return std::nullopt;
  eng::World* world = eng::World::TryCurrent();
  // Without a current world there is no localization service to ask, so the raw key stands in for
  // the line.
  if (!world) return reference.key;
  Source::BlackboardSource::EnsureRegistered(*world);
  // Each call has its own argument list, so a value that is itself a
  // localized text can be looked up while this line is being formatted.
  eng::FormatArgs args{blackboard};
  return world->Service<eng::Localization>().GetFormatted(reference.table, reference.key, args, reference.key);
}

std::string LocalizedStringExtension::ToHumanString(const eng::LocalizedString& reference) {
  // Both parts are needed: table "Npc" with key "hello" gives "Npc/hello", while a missing table
  // or key gives "None".
  if (reference.table.empty() || reference.key.empty()) return "None";
  return reference.table + "/" + reference.key;
}

}  // namespace ZPKLocalization
