#pragma once
// Ways to make a save file unwritable for a while, the two a phone meets: a
// full disk and a read-only data folder.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace store_test {

// A full disk, as far as this process is concerned: no file may grow while
// it lives (writes past a file's end fail with EFBIG instead of a signal).
// Works for every user, root included.
class NoFileGrowth {
 public:
  NoFileGrowth() {
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit none = old_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoFileGrowth() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  NoFileGrowth(const NoFileGrowth&) = delete;
  NoFileGrowth& operator=(const NoFileGrowth&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

// A folder and a file in it made read-only while this lives. Permissions
// don't bind root: binds() says whether they do here.
class ReadOnlyFolder {
 public:
  ReadOnlyFolder(std::filesystem::path dir, std::filesystem::path file) : dir_(std::move(dir)), file_(std::move(file)) {
    namespace fs = std::filesystem;
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const fs::path probe = dir_ / "probe";
    { std::ofstream(probe) << "x"; }
    std::error_code ec;
    binds_ = !fs::exists(probe, ec);
    fs::remove(probe, ec);
  }
  ~ReadOnlyFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write, ec);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool binds() const { return binds_; }
  std::string whyNot() const {
    return "file permissions don't stop this user (root) from writing; the full-disk case covers the same path";
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path file_;
  bool binds_ = false;
};

}  // namespace store_test
