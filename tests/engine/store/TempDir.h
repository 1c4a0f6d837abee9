/*
 * Makes a uniquely named directory on construction and deletes it with all its contents on
 * destruction; copying is off so that two objects never remove the same folder.
 */
#pragma once
// A fresh folder under the system temp folder, removed with the test.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace store_test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dino-store-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    // mkdtemp returns null on failure, and dir_ then stays empty.
    if (made) dir_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

 private:
  std::filesystem::path dir_;
};

}  // namespace store_test
