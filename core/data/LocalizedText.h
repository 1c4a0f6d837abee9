#pragma once
// A reference to one entry of the localization string tables, read in the
// current locale. In content: "table/entry" (or just "entry" for the
// default table).
#include <string>

#include "engine/runtime/Fields.h"

struct LocalizedText {
  std::string key;

  bool empty() const { return key.empty(); }
  // The entry in the current locale; the key itself when the tables have no
  // such entry, so a missing text is visible rather than blank.
  std::string Get() const;
  bool operator==(const LocalizedText&) const = default;
};

template <>
struct eng::FieldCodec<LocalizedText> {
  static void Read(const Json& j, LocalizedText& out, LoadContext& ctx);
  static void Write(const LocalizedText& v, Json& out) { out = v.key; }
};
