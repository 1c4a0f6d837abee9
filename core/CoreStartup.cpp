/*
 * Loads the game's authored content into a world and settles which host the time service asks.
 * LoadGameData turns a content failure into a logged error and false, so callers must check the
 * result before using the world. SetWebTimeHost stores its choice in the static
 * TimeManager::webTimeHost, shared by the whole process.
 */
#include "core/CoreStartup.h"

#include "core/time/TimeManager.h"
#include "engine/i18n/Localization.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Log.h"

bool LoadGameData(eng::World& world) {
  try {
    eng::Localization& tables = world.Service<eng::Localization>();
    tables.LoadDirectory(eng::Content::Path("locale"));
    world.Service<eng::AssetDatabase>().LoadDirectory(eng::Content::Path("data"));
  } catch (const eng::ContentError& e) {
    eng::Log::Error(std::string("Game data could not be loaded: ") + e.what());
    return false;
  }
  return true;
}

namespace {
std::string ConfiguredWebTimeHost() {
  try {
    eng::Json cfg = eng::Content::ReadJson(eng::Content::Path("game.json"));
    if (cfg.contains("webTimeHost") && cfg["webTimeHost"].is_string()) return cfg["webTimeHost"].get<std::string>();
  } catch (const eng::ContentError& e) {
    // Unreadable configuration is only a warning: control falls through to the empty host.
    eng::Log::Warning(e.what());
  }
  return {};
}
}  // namespace

void SetWebTimeHost(const std::string& host) {
  TimeManager::webTimeHost = host.empty() ? ConfiguredWebTimeHost() : host;
}
