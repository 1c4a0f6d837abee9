// Without libFuzzer: runs a target once over every file named, or found in
// the folders named, and says how many it ran. The suite replays each
// target's seed corpus this way.
//
// With DINO_FUZZ_SECONDS=<n> it then keeps going for n seconds on random
// mutations of those inputs (no coverage guidance, but the same checks).
// Each input is written to ./fuzz-input before it runs, so the one that
// crashed is there afterwards; one that runs past 10 s is reported as a hang.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"

namespace {

void Run(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void OnHang(int) {
  const char msg[] = "fuzz: hang: an input ran past 10 s (kept in ./fuzz-input)\n";
  (void)!::write(2, msg, sizeof msg - 1);
  std::_Exit(3);
}

std::string Mutate(std::string s, const std::vector<std::string>& pool, std::mt19937_64& rng) {
  static const char kTokens[] = "[]{}\",:0123456789-.eE\\ntrufalsn\x00\xff\x7f\x80";
  auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int e = 0; e < edits; ++e) {
    switch (rng() % 7) {
      case 0:
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
        break;
      case 1:
        if (!s.empty()) s[pick(s.size())] = kTokens[pick(sizeof kTokens - 1)];
        break;
      case 2:
        s.insert(pick(s.size() + 1), 1 + pick(8), kTokens[pick(sizeof kTokens - 1)]);
        break;
      case 3:
        if (!s.empty()) {
          size_t at = pick(s.size());
          s.erase(at, 1 + pick(std::min<size_t>(64, s.size() - at)));
        }
        break;
      case 4:
        if (!s.empty()) {
          size_t at = pick(s.size());
          std::string piece = s.substr(at, 1 + pick(64));
          s.insert(pick(s.size() + 1), piece);
        }
        break;
      case 5: {
        const std::string& other = pool[pick(pool.size())];
        if (!other.empty()) s.insert(pick(s.size() + 1), other.substr(pick(other.size()), 1 + pick(128)));
        break;
      }
      default:
        if (!s.empty()) s.resize(pick(s.size()) + 1);
        break;
    }
  }
  if (s.size() > (1u << 16)) s.resize(1u << 16);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path p = argv[i];
    if (!p.empty() && p.native()[0] == '-') continue;  // libFuzzer's options mean nothing here
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) inputs.push_back(e.path());
    } else {
      inputs.push_back(p);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  std::vector<std::string> pool;
  for (const auto& p : inputs) {
    std::ifstream in(p, std::ios::binary);
    pool.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Run(pool.back());
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  const char* seconds = std::getenv("DINO_FUZZ_SECONDS");
  if (!seconds || pool.empty()) return inputs.empty() ? 1 : 0;

  ::signal(SIGALRM, OnHang);
  std::mt19937_64 rng(std::random_device{}());
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::seconds(std::atoll(seconds));
  long long runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    std::string input = Mutate(pool[rng() % pool.size()], pool, rng);
    std::ofstream("fuzz-input", std::ios::binary | std::ios::trunc) << input;
    ::alarm(10);
    Run(input);
    ::alarm(0);
    ++runs;
  }
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("mutated %lld inputs in %.0f s without a crash, a hang or an escaped exception\n", runs, took);
  return 0;
}
