/*
 * Swaps the global content root for a fresh folder while the object lives, and clears the template
 * cache at both ends so no template read under one root is served under the other.
 */
#pragma once
// A throw-away content folder for one test: write files, point the content
// root at it, and put everything back afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/runtime/Scene.h"

class TempContent {
 public:
  TempContent() : previous_(eng::Content::Root()) {
    static int counter = 0;
    // The process id separates test programs running at once, the counter separates objects within
    // one program.
    root_ = std::filesystem::temp_directory_path() /
            ("dino_core_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    eng::Content::SetRoot(root_);
    eng::Templates::ClearCache();
  }
  ~TempContent() {
    eng::Content::SetRoot(previous_);
    eng::Templates::ClearCache();
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(root_, ec);
  }
  // A copy would restore the root and delete the folder a second time.
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  void Write(const std::string& relative, const std::string& text) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};
