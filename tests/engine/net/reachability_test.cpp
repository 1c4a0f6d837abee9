/*
 * Checks that the innermost ScopedReachability decides the answer and that leaving its scope
 * brings back the one before it, down to the system's own.
 */
#include "engine/net/Reachability.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Reachability, OverridesNestAndRestore) {
  bool system = Reachability::QueryInterfaces();  // any answer; must not crash
  EXPECT_EQ(Reachability::IsReachable(), system);
  {
    ScopedReachability offline(false);
    EXPECT_FALSE(Reachability::IsReachable());
    {
      ScopedReachability online(true);
      EXPECT_TRUE(Reachability::IsReachable());
    }
    EXPECT_FALSE(Reachability::IsReachable());
  }
  EXPECT_EQ(Reachability::IsReachable(), system);
}
