// Player preferences: round trip, reopen, and survival of a kill after Save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::PlayerPrefs;
using store_test::TempDir;

TEST(PlayerPrefs, StringsRoundTripAndSurviveReopen) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  {
    PlayerPrefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("time"));
    EXPECT_EQ(prefs.GetString("time"), "");
    EXPECT_EQ(prefs.GetString("time", "never"), "never");
    prefs.SetString("time", "2024-05-01T10:00:00+07:00");
    prefs.SetString("first_game_time", "2024-04-01T09:00:00+07:00");
    // Differs from "time" only in case, so a store that folded case would overwrite the value read
    // next.
    prefs.SetString("Time", "other key");
    EXPECT_EQ(prefs.GetString("time"), "2024-05-01T10:00:00+07:00");
    ASSERT_TRUE(prefs.Save());
    prefs.DeleteKey("first_game_time");
    EXPECT_FALSE(prefs.HasKey("first_game_time"));
    ASSERT_TRUE(prefs.Save());
  }
  PlayerPrefs prefs(file);
  EXPECT_EQ(prefs.GetString("time"), "2024-05-01T10:00:00+07:00");
  EXPECT_EQ(prefs.GetString("Time"), "other key");
  EXPECT_FALSE(prefs.HasKey("first_game_time"));
}

TEST(PlayerPrefs, ASavedValueSurvivesAKillAndTheSaveFileIsNotTouched) {
  TempDir dir;
  eng::AppPaths::SetDataDir(dir.path());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves only through _exit or the signal, so its copy of dir is never destroyed and
  // the folder is still there for the parent to read.
  if (child == 0) {
    eng::World world;
    PlayerPrefs::Get().SetString("time", "saved");
    if (!PlayerPrefs::Get().Save()) _exit(3);
    PlayerPrefs::Get().SetString("time", "never saved");
    // SIGKILL can't be caught, so no destructor or exit handler gets a chance to write the second
    // value.
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Fails if the child exited by itself, for example with code 3 after a failed Save.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;

  eng::World world;
  EXPECT_EQ(PlayerPrefs::Get().GetString("time"), "saved");
  eng::AppPaths::SetDataDir({});
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
  EXPECT_FALSE(std::filesystem::exists(dir / "save.db"));
}

TEST(PlayerPrefs, AnUnreadableValueReadsAsAbsentWithAWarning) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  {
    eng::SaveStore raw(file);  // the same file format, holding a non-string
    // There is no Flush here: the number has to reach the file when raw is destroyed at the
    // closing brace, before prefs opens it.
    raw.Save("time", 12);
  }
  eng::LogCapture log;
  PlayerPrefs prefs(file);
  EXPECT_EQ(prefs.GetString("time", "fallback"), "fallback");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "'time'"));
}

}  // namespace
