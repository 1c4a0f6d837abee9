/*
 * Works out the data folder afresh on each call, from an override, then the environment, then the
 * working directory, and creates it on request.
 */
#include "engine/runtime/AppPaths.h"

#include <cstdlib>

#include "engine/runtime/Log.h"

namespace eng {
namespace {
// Built on first use, so it is ready whenever SetDataDir runs. An empty path means no override.
std::filesystem::path& Override() {
  static std::filesystem::path dir;
  return dir;
}
}  // namespace

std::filesystem::path AppPaths::DataDir() {
  if (!Override().empty()) return Override();
  // A variable set to an empty string counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / kAppName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / kAppName;
  // Built in pieces: GCC 12 at -O3 misreports a restrict overlap on "." + name.
  std::string hidden(".");
  hidden += kAppName;
  return std::filesystem::current_path() / hidden;
}

void AppPaths::SetDataDir(std::filesystem::path dir) { Override() = std::move(dir); }

bool AppPaths::EnsureDataDir() {
  std::error_code ec;
  // The return value is also false for a folder that already exists, so only `ec` tells a failure.
  std::filesystem::create_directories(DataDir(), ec);
  if (ec) {
    Log::Error("Cannot create the data folder " + DataDir().string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace eng
