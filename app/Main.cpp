/*
 * Parses the arguments after the program name and exits with 2 on a bad option, 0 after help,
 * otherwise with RunGame's code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "dinoranch: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (options->help) {
    std::printf("%s", UsageText());
    return 0;
  }
  return RunGame(*options);
}
