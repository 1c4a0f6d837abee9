#pragma once
// Player preferences: a few strings kept apart from the save (the last web
// time, the first-game time), in their own small file. Changes are visible
// at once and reach the disk on Save() (and when the preferences close).
// Reading never throws: an unreadable value logs a warning and reads as
// absent.
#include <filesystem>
#include <string>

#include "engine/runtime/World.h"
#include "engine/store/SaveStore.h"

namespace eng {

class PlayerPrefs : public WorldService {
 public:
  // A world's preferences: DefaultPath() at first use unless Open is called.
  explicit PlayerPrefs(World& world);
  explicit PlayerPrefs(std::filesystem::path file);

  static PlayerPrefs& Get();
  // AppPaths::DataDir() / "prefs.db".
  static std::filesystem::path DefaultPath();
  static constexpr const char* kFileName = "prefs.db";

  void Open(std::filesystem::path file) { store_.Open(std::move(file)); }
  const std::filesystem::path& path() const { return store_.path(); }

  bool HasKey(const std::string& key);
  std::string GetString(const std::string& key, const std::string& fallback = "");
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Writes every change to disk; false (error logged) when it could not.
  bool Save();

 private:
  SaveStore store_;
};

}  // namespace eng
