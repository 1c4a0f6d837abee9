/*
 * Holds the text tables as locale, then table, then key, and answers lookups in the current
 * locale. Lookups and table queries first go through EnsureLoaded, which reads the content folder
 * at most once. LoadDirectory builds and checks a whole new set before swapping it in, while
 * AddTable puts a single table over what is there without comparing locales. Both clear warned_,
 * which keeps a missing entry from being logged on each lookup.
 */
#include "engine/i18n/Localization.h"

#include <algorithm>

#include "engine/runtime/Content.h"
#include "engine/runtime/Log.h"

namespace eng {

namespace fs = std::filesystem;

Localization::Localization(World&) : loadFromContent_(true) {}
Localization::Localization() = default;

Localization& Localization::Get() { return World::Current().Service<Localization>(); }

const std::vector<std::string>& Localization::GameLocales() {
  static const std::vector<std::string> locales = {"id", "en"};
  return locales;
}

namespace {
std::vector<fs::path> SortedEntries(const fs::path& dir) {
  std::vector<fs::path> out;
  // With the error code, a folder that cannot be opened gives an empty list instead of throwing.
  // Directory order is unspecified, so sorting makes the first error reported the same on each
  // run.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

void Localization::LoadDirectory(const fs::path& dir) {
  if (!fs::is_directory(dir)) throw ContentError(Content::Display(dir) + ": no locale folder");
  // Filled aside and moved into locales_ after the last check, so a throw partway leaves the
  // present tables untouched.
  std::map<std::string, Tables, std::less<>> loaded;
  for (const fs::path& localeDir : SortedEntries(dir)) {
    if (!fs::is_directory(localeDir)) continue;  // notes beside the locale folders
    // Creates the locale even if its folder has no JSON files; the check below then reports the
    // tables it lacks.
    Tables& tables = loaded[localeDir.filename().string()];
    for (const fs::path& file : SortedEntries(localeDir)) {
      if (file.extension() != ".json") continue;
      Json j = Content::ReadJson(file);
      if (!j.is_object()) throw ContentError(Content::Display(file) + ": expected an object of key -> text");
      Table& table = tables[file.stem().string()];
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string())
          throw ContentError(Content::Display(file) + ": key '" + it.key() + "': expected a text");
        table.emplace(it.key(), it.value().get<std::string>());
      }
    }
  }
  // Every locale holds every table: a table one locale lacks would leave
  // each of its texts in the fallback language, noticed only when shown.
  if (!loaded.empty()) {
    // Starting from the game's locales catches a folder that is absent altogether: with en/UI.json
    // alone, the check throws for id/UI.json. Locales found beside them must match too. Only table
    // names are compared here; missing keys are left to MissingEntries.
    std::vector<std::string> codes = GameLocales();
    for (const auto& [code, tables] : loaded)
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    for (const auto& [code, tables] : loaded)
      for (const auto& [name, table] : tables)
        for (const std::string& other : codes) {
          auto l = loaded.find(other);
          if (l == loaded.end() || !l->second.count(name))
            throw ContentError(Content::Display(dir / other / (name + ".json")) + ": missing (" +
                               Content::Display(dir / code / (name + ".json")) + " has " +
                               std::to_string(table.size()) + " entries)");
        }
  }
  locales_ = std::move(loaded);
  loaded_ = true;
  warned_.clear();
}

void Localization::AddTable(const std::string& locale, const std::string& table,
                            std::map<std::string, std::string> entries) {
  // Content is loaded first, because a load after this point would replace the whole map and drop
  // the added table.
  EnsureLoaded();
  loaded_ = true;
  // The old table goes as a whole; its keys are not merged with the new ones.
  locales_[locale][table] = Table(entries.begin(), entries.end());
  warned_.clear();
}

void Localization::EnsureLoaded() {
  if (loaded_ || !loadFromContent_) return;
  // Set before loading, so a missing folder or a failed load is not tried again at the next
  // lookup. After a failure the tables stay as they were and lookups yield their fallbacks.
  loaded_ = true;
  fs::path dir = Content::Path("locale");
  if (!fs::is_directory(dir)) return;
  try {
    LoadDirectory(dir);
  } catch (const ContentError& e) {
    Log::Error(std::string("Localization: ") + e.what());
  }
}

std::vector<std::string> Localization::AvailableLocales() {
  EnsureLoaded();
  // The game's locales are listed even without tables, so SetLocale accepts them and lookups there
  // give the fallback.
  std::vector<std::string> out = GameLocales();
  for (const auto& [code, tables] : locales_)
    if (std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
  std::sort(out.begin(), out.end());
  return out;
}

bool Localization::HasLocale(std::string_view code) {
  auto all = AvailableLocales();
  return std::find(all.begin(), all.end(), code) != all.end();
}

bool Localization::SetLocale(const std::string& code) {
  if (!HasLocale(code)) {
    Log::Warning("Localization: no locale '" + code + "'; keeping '" + current_ + "'");
    return false;
  }
  // Choosing the current locale again counts as success but raises no event.
  if (code == current_) return true;
  current_ = code;
  const std::string changed = current_;  // a listener may switch again
  OnLocaleChanged.Invoke(changed);
  return true;
}

// Leaves `out` untouched when the locale, table or key is not found.
bool Localization::TryGet(std::string_view locale, std::string_view table, std::string_view key, std::string& out) {
  EnsureLoaded();
  auto l = locales_.find(locale);
  if (l == locales_.end()) return false;
  auto t = l->second.find(table);
  if (t == l->second.end()) return false;
  auto e = t->second.find(key);
  if (e == t->second.end()) return false;
  out = e->second;
  return true;
}

std::string Localization::Get(std::string_view table, std::string_view key, std::string_view fallback) {
  std::string text;
  if (TryGet(current_, table, key, text)) return text;
  // The locale is part of the id, so the same missing key is logged once more after a switch. No
  // other locale is tried for the text.
  std::string id = current_ + "/" + std::string(table) + "/" + std::string(key);
  if (warned_.insert(id).second)
    Log::Warning("Localization: no entry '" + std::string(key) + "' in table '" + std::string(table) +
                 "' for locale '" + current_ + "'");
  return std::string(fallback);
}

std::string Localization::GetFormatted(std::string_view table, std::string_view key, const FormatArgs& args,
                                       std::string_view fallback) {
  std::string text;
  // On a miss, Get repeats the lookup to log the warning and returns the fallback as it is, with
  // its placeholders not filled in.
  if (!TryGet(current_, table, key, text)) return Get(table, key, fallback);
  return formatter_.Format(text, args);
}

bool Localization::HasTable(std::string_view table) {
  EnsureLoaded();
  for (const auto& [code, tables] : locales_)
    if (tables.count(table)) return true;
  return false;
}

std::vector<std::string> Localization::LocalesLacking(std::string_view table, std::string_view key) {
  EnsureLoaded();
  std::vector<std::string> out;
  for (const auto& [code, tables] : locales_) {
    auto t = tables.find(table);
    // A locale without the table is not listed, so a table that no locale has gives an empty
    // result.
    if (t != tables.end() && !t->second.count(key)) out.push_back(code);
  }
  return out;
}

std::vector<std::string> Localization::MissingEntries() {
  EnsureLoaded();
  // A set, because a key held by two locales and lacking in a third is found twice but should be
  // listed once.
  std::set<std::string> out;
  for (const auto& [code, tables] : locales_)
    for (const auto& [name, table] : tables)
      for (const auto& [otherCode, otherTables] : locales_) {
        if (otherCode == code) continue;
        auto other = otherTables.find(name);
        // A locale without the table at all gets a line for each of the table's keys, unlike in
        // LocalesLacking.
        for (const auto& [key, text] : table)
          if (other == otherTables.end() || !other->second.count(key))
            out.insert(otherCode + "/" + name + ".json: " + key);
      }
  return {out.begin(), out.end()};
}

}  // namespace eng
