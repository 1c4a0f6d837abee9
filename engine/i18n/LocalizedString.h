#pragma once
// A reference to one entry of the string tables, read in the current
// locale. In content it is written "Table/key" (or {"table", "key"}); an
// empty text or null is no reference.
#include <string>
#include <string_view>

#include "engine/i18n/SmartFormat.h"
#include "engine/runtime/Fields.h"

namespace eng {

struct LocalizedString {
  std::string table;
  std::string key;

  LocalizedString() = default;
  LocalizedString(std::string tableName, std::string entryKey)
      : table(std::move(tableName)), key(std::move(entryKey)) {}

  bool IsEmpty() const { return table.empty() || key.empty(); }
  // The entry's text in the current world's locale; `fallback` (with a
  // warning) when the entry is missing, and at once for an empty reference.
  std::string GetLocalizedString(std::string_view fallback = "") const;
  // The same text run through the smart formatter with `args`.
  std::string GetLocalizedString(const FormatArgs& args, std::string_view fallback = "") const;
  // "Table/key", or "None" for an empty reference.
  std::string ToString() const;

  bool operator==(const LocalizedString&) const = default;
};

template <>
struct FieldCodec<LocalizedString> {
  // When the world's string tables hold the table, the key must be in it
  // for every locale: a broken reference is a content error naming the field.
  static void Read(const Json& j, LocalizedString& out, LoadContext& ctx);
  static void Write(const LocalizedString& v, Json& out);
};

}  // namespace eng
