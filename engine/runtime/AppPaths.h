#pragma once
// The user's data folder, where the save store and preferences live.
#include <filesystem>
#include <string>

namespace eng {

class AppPaths {
 public:
  // The executable's name, also the data folder's name.
  static constexpr const char* kAppName = "dinoranch";
  // --data-dir, else $XDG_DATA_HOME/dinoranch, else ~/.local/share/dinoranch.
  static std::filesystem::path DataDir();
  static void SetDataDir(std::filesystem::path dir);
  // Creates the folder when missing; false (with an error logged) when it can't.
  static bool EnsureDataDir();
};

}  // namespace eng
