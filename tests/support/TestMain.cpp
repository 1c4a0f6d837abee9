#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/runtime/Log.h"
#include "tests/support/DisplayFound.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests assert on log lines through LogCapture; the console stays quiet,
  // or with DINO_TEST_LOG prints everything, the developer traces included.
  if (!std::getenv("DINO_TEST_LOG"))
    eng::Log::SetConsoleEnabled(false);
  else
    eng::Log::SetConsoleVerbose(true);
  const int result = RUN_ALL_TESTS();
  // The leak check at exit now and then crashes while it scans what the GL
  // driver left behind ("Tracer caught signal 11"), failing a window test
  // that passed. Programs that opened a window end without it; the same
  // game code is leak-checked by the headless tests.
  if (g_testFoundDisplay) {
    std::fflush(nullptr);
    std::_Exit(result);
  }
  return result;
}
