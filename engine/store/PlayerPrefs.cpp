/*
 * Wraps a SaveStore of its own for preferences, turning read errors into a warning and a default,
 * while writes are passed straight through.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Log.h"

namespace eng {

// The path is settled at first use, so AppPaths may still change before.
PlayerPrefs::PlayerPrefs(World&) : store_(SaveStore::LazyDefault{kFileName}) {}
PlayerPrefs::PlayerPrefs(std::filesystem::path file) : store_(std::move(file)) {}

PlayerPrefs& PlayerPrefs::Get() { return World::Current().Service<PlayerPrefs>(); }

std::filesystem::path PlayerPrefs::DefaultPath() { return AppPaths::DataDir() / kFileName; }

// A key that can't be read counts as missing, so callers fall back to their default instead of
// handling SaveStoreError.
bool PlayerPrefs::HasKey(const std::string& key) {
  try {
    return store_.KeyExists(key);
  } catch (const SaveStoreError& e) {
    Log::Warning(std::string("Player preferences: ") + e.what());
    return false;
  }
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  try {
    return store_.Load<std::string>(key, fallback);
  } catch (const SaveStoreError& e) {
    Log::Warning(std::string("Player preferences: ") + e.what());
    return fallback;
  }
}

// Stays in memory for now: neither constructor ties the store to the world's end-of-frame commit,
// so Save, Open or destruction writes it.
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { store_.Save(key, value); }

void PlayerPrefs::DeleteKey(const std::string& key) { store_.DeleteKey(key); }

bool PlayerPrefs::Save() { return store_.Flush(); }

}  // namespace eng
