#pragma once
// What every fuzz target shares: the entry points libFuzzer calls (a replay
// driver calls the same ones), a scratch folder, and a check that only the
// errors a loader is meant to raise get out of it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

// A folder of this process's own, made once and emptied by the caller.
const std::filesystem::path& ScratchDir();

// A copy of the game's content folder in the scratch folder, made once. A
// run reads this copy, so a checkout or merge that rewrites the content in
// the middle of a run (scenes naming components this build does not have)
// is not taken for a fault of the input under test.
const std::filesystem::path& FrozenContent(const std::filesystem::path& gameContent);

// Where seeds are written when DINO_FUZZ_MAKE_SEEDS names a folder (each
// target fills it from the game's content once and exits).
std::filesystem::path SeedDir();
void WriteSeed(const std::string& name, const std::string& bytes);

// An exception that escaped is a finding: stop with its text, as libFuzzer
// does for a crash.
[[noreturn]] inline void Escaped(const char* what) {
  std::fprintf(stderr, "fuzz: exception escaped: %s\n", what);
  std::abort();
}

template <class F>
void MustNotThrow(F&& run) {
  try {
    run();
  } catch (const std::exception& e) {
    Escaped(e.what());
  } catch (...) {
    Escaped("(not a std::exception)");
  }
}

// Quiet logs, unless DINO_FUZZ_LOG is set.
void QuietLogs();
// Quiet logs and the game's types registered (FuzzGame.cpp: only the
// targets that build scenes link the whole game).
void SetUpGame();

}  // namespace fuzz
