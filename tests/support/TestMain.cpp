#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/runtime/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests assert on log lines through LogCapture; the console stays quiet,
  // or with DINO_TEST_LOG prints everything, the developer traces included.
  if (!std::getenv("DINO_TEST_LOG"))
    eng::Log::SetConsoleEnabled(false);
  else
    eng::Log::SetConsoleVerbose(true);
  return RUN_ALL_TESTS();
}
