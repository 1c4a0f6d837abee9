/*
 * Gives the fuzz targets one temporary folder per process, made on first use and removed at normal
 * exit, with the frozen content copy inside it.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <fstream>

#include "engine/runtime/Log.h"

namespace fuzz {

const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "dino-fuzz-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    if (!made) {
      std::perror("fuzz: no scratch folder");
      std::abort();
    }
    // A static copy, because `made` points into `pattern`, which dies with this lambda, while the
    // exit handler still needs the path.
    static std::string made_ = made;
    // Gone with the process, however many times the suite replays a corpus.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made_, ec);
    });
    return std::filesystem::path(made_);
  }();
  return dir;
}

const std::filesystem::path& FrozenContent(const std::filesystem::path& gameContent) {
  // Only the first call copies; later calls return that copy whatever `gameContent` they pass.
  static const std::filesystem::path copy = [&] {
    std::filesystem::path to = ScratchDir() / "content";
    std::filesystem::copy(gameContent, to, std::filesystem::copy_options::recursive);
    return to;
  }();
  return copy;
}

std::filesystem::path SeedDir() {
  const char* dir = std::getenv("DINO_FUZZ_MAKE_SEEDS");
  // Unset and empty both give an empty path, which the targets take as no seeds wanted.
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path();
}

void WriteSeed(const std::string& name, const std::string& bytes) {
  std::filesystem::path dir = SeedDir();
  std::filesystem::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

void QuietLogs() {
  if (!std::getenv("DINO_FUZZ_LOG")) eng::Log::SetConsoleEnabled(false);
}

}  // namespace fuzz
