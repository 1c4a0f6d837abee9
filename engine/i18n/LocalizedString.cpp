/*
 * Resolves a table and key pair to text through the current world's Localization, and reads and
 * writes the pair in content. Reading also checks the key against the loaded tables, so a mistyped
 * key fails at load time and not when the text is shown.
 */
#include "engine/i18n/LocalizedString.h"

#include "engine/i18n/Localization.h"
#include "engine/runtime/World.h"

namespace eng {

std::string LocalizedString::GetLocalizedString(std::string_view fallback) const {
  World* world = World::TryCurrent();
  // Without a world there is nothing to look up in, so the fallback comes back with no warning
  // logged.
  if (IsEmpty() || !world) return std::string(fallback);
  return world->Service<Localization>().Get(table, key, fallback);
}

std::string LocalizedString::GetLocalizedString(const FormatArgs& args, std::string_view fallback) const {
  World* world = World::TryCurrent();
  if (IsEmpty() || !world) return std::string(fallback);
  return world->Service<Localization>().GetFormatted(table, key, args, fallback);
}

std::string LocalizedString::ToString() const { return IsEmpty() ? "None" : table + "/" + key; }

void FieldCodec<LocalizedString>::Read(const Json& j, LocalizedString& out, LoadContext& ctx) {
  out = LocalizedString();
  if (j.is_null()) return;
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    if (text.empty()) return;
    // The first slash splits the text: "UI/menu/save" gives table "UI" and key "menu/save". "UI",
    // "/save" and "UI/" are refused.
    size_t slash = text.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size())
      ctx.Fail("expected a localized text as \"Table/key\"");
    out = LocalizedString(text.substr(0, slash), text.substr(slash + 1));
  } else if (j.is_object() && j.contains("table") && j.contains("key") && j["table"].is_string() &&
             j["key"].is_string()) {
    out = LocalizedString(j["table"].get<std::string>(), j["key"].get<std::string>());
    if (out.IsEmpty()) return;
  } else {
    ctx.Fail("expected a localized text as \"Table/key\" or {\"table\": ..., \"key\": ...}");
  }
  World* world = ctx.world ? ctx.world : World::TryCurrent();
  Localization* loc = world ? world->FindService<Localization>() : nullptr;
  // A table that no locale holds is let through unchecked, as is any text read without a
  // Localization service.
  if (!loc || !loc->HasTable(out.table)) return;
  for (const std::string& locale : loc->LocalesLacking(out.table, out.key))
    ctx.Fail("no entry '" + out.key + "' in locale table " + locale + "/" + out.table + ".json");
}

void FieldCodec<LocalizedString>::Write(const LocalizedString& v, Json& out) {
  if (v.IsEmpty()) {
    // Read turns null back into an empty value.
    out = nullptr;
  } else {
    out = v.table + "/" + v.key;
  }
}

}  // namespace eng
