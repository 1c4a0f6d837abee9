#pragma once
// String tables per locale, the current locale, and lookups.
//
// Tables live under content/locale/<locale>/<Table>.json, each a JSON
// object of key -> text:
//   content/locale/en/UI.json   {"btn_save": "Save", "gold_left": "{0} gold left"}
//   content/locale/id/UI.json   {"btn_save": "Simpan", "gold_left": "Sisa {0} koin"}
//
// A lookup is synchronous and never throws: a missing table or entry logs a
// warning (once per entry and locale) and yields the caller's default.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/i18n/SmartFormat.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/World.h"

namespace eng {

class Localization : public WorldService {
 public:
  // A world's tables: loaded from Content::Path("locale") at first use,
  // unless tables are loaded or added before.
  explicit Localization(World& world);
  // Empty tables, for tools and tests.
  Localization();

  static Localization& Get();
  // The locales the game ships; the current one starts as kDefaultLocale.
  static constexpr const char* kDefaultLocale = "en";
  static const std::vector<std::string>& GameLocales();

  // Replaces every table with those under `dir`. Throws ContentError naming
  // the file and key on broken content; the tables held before are kept.
  void LoadDirectory(const std::filesystem::path& dir);
  // Adds or replaces one table of one locale.
  void AddTable(const std::string& locale, const std::string& table, std::map<std::string, std::string> entries);

  // The game's locales and any other locale with tables, sorted.
  std::vector<std::string> AvailableLocales();
  bool HasLocale(std::string_view code);
  const std::string& CurrentLocale() const { return current_; }
  // Selects an available locale; raises OnLocaleChanged when it changes.
  // An unknown code logs a warning, keeps the current locale, returns false.
  bool SetLocale(const std::string& code);
  Event<const std::string&> OnLocaleChanged;

  // The entry in the current locale, or `fallback` with a warning.
  std::string Get(std::string_view table, std::string_view key, std::string_view fallback = "");
  // The same, run through the formatter with `args`.
  std::string GetFormatted(std::string_view table, std::string_view key, const FormatArgs& args,
                           std::string_view fallback = "");
  // Quiet lookup in any locale.
  bool TryGet(std::string_view locale, std::string_view table, std::string_view key, std::string& out);
  bool HasTable(std::string_view table);
  // The locales whose copy of `table` lacks `key`.
  std::vector<std::string> LocalesLacking(std::string_view table, std::string_view key);

  // Content check: every entry that some locale has and another locale's
  // copy of the same table lacks, as "locale/Table.json: key".
  std::vector<std::string> MissingEntries();

  SmartFormatter& formatter() { return formatter_; }

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  using Tables = std::map<std::string, Table, std::less<>>;
  void EnsureLoaded();

  std::map<std::string, Tables, std::less<>> locales_;
  std::string current_ = kDefaultLocale;
  bool loadFromContent_ = false;
  bool loaded_ = false;
  std::set<std::string, std::less<>> warned_;
  SmartFormatter formatter_;
};

}  // namespace eng
