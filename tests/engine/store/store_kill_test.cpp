// A writer killed with SIGKILL at arbitrary moments never leaves half a
// frame behind: every key holds the value of one committed frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/runtime/Log.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::SaveStore;

struct Dino {
  std::string dinoOwnID;
  int level = 0;
  float currentHunger = 0;
  bool isInShelter = false;
  static void Reflect(eng::FieldList<Dino>& f) {
    f.Field("dinoOwnID", &Dino::dinoOwnID)
        .Field("level", &Dino::level)
        .Field("currentHunger", &Dino::currentHunger)
        .Field("isInShelter", &Dino::isInShelter);
  }
};

constexpr int kScalarKeys = 20;
constexpr int kDinos = 60;

std::vector<bool> BitsOf(int frame) {
  std::vector<bool> bits;
  for (int b = 0; b < 20; ++b) bits.push_back((frame >> b) & 1);
  return bits;
}

// The child: frame after frame, every key gets the frame number.
[[noreturn]] void WriteFrames(const std::filesystem::path& file, int reportFd) {
  SaveStore store(file);
  const int first = store.Load<int>("frame", 0) + 1;
  for (int frame = first; frame < first + 100000; ++frame) {
    store.Save("frame", frame);
    for (int k = 0; k < kScalarKeys; ++k) store.Save("scalar" + std::to_string(k), frame);
    store.Save("text", "frame " + std::to_string(frame) + std::string(static_cast<size_t>(frame % 500), '.'));
    store.Save("hunger", static_cast<float>(frame) + 0.5f);
    store.Save("bits", BitsOf(frame));
    std::vector<Dino> dinos(kDinos);
    for (int i = 0; i < kDinos; ++i) dinos[i] = {"own" + std::to_string(frame), frame, frame * 0.25f, frame % 2 == 0};
    store.Save("dinos", dinos);
    if (frame % 2) {
      store.Save("odd", frame);
    } else {
      store.DeleteKey("odd");
    }
    if (!store.CommitPending()) _exit(3);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
  }
  _exit(0);
}

// Every key must agree with "frame"; returns that frame.
int CheckOneFrame(SaveStore& store) {
  const int frame = store.Load<int>("frame", 0);
  if (frame == 0) {
    EXPECT_FALSE(store.KeyExists("text"));
    return 0;
  }
  for (int k = 0; k < kScalarKeys; ++k) EXPECT_EQ(store.Load<int>("scalar" + std::to_string(k)), frame);
  EXPECT_EQ(store.Load<std::string>("text"), "frame " + std::to_string(frame) + std::string(frame % 500, '.'));
  EXPECT_EQ(store.Load<float>("hunger"), static_cast<float>(frame) + 0.5f);
  EXPECT_EQ(store.Load<std::vector<bool>>("bits"), BitsOf(frame));
  auto dinos = store.Load<std::vector<Dino>>("dinos");
  EXPECT_EQ(dinos.size(), static_cast<size_t>(kDinos));
  for (const Dino& d : dinos) {
    EXPECT_EQ(d.level, frame);
    EXPECT_EQ(d.dinoOwnID, "own" + std::to_string(frame));
    EXPECT_EQ(d.isInShelter, frame % 2 == 0);
  }
  EXPECT_EQ(store.KeyExists("odd"), frame % 2 == 1);
  return frame;
}

TEST(SaveStoreKill, EveryKeyHoldsOneCommittedFrameAfterAKill) {
  store_test::TempDir dir;
  const auto file = dir / "save.db";
  constexpr int kRuns = 200;
  int committedBefore = 0;
  for (int run = 0; run < kRuns && !HasFailure(); ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteFrames(file, fds[1]);
    }
    close(fds[1]);

    // Kill after a varied number of committed frames (none at all in some
    // runs, so the kill lands while the child opens the file), then after a
    // varied stretch of busy work, so it lands at every point of a frame.
    const int framesToWait = run % 6;
    int lastReported = committedBefore;
    for (int seen = 0; seen < framesToWait; ++seen) {
      int frame = 0;
      if (read(fds[0], &frame, sizeof frame) != sizeof frame) break;
      lastReported = frame;
    }
    volatile int spin = 0;
    while (spin < (run * 7919) % 60000) spin = spin + 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
    for (int frame = 0; read(fds[0], &frame, sizeof frame) == sizeof frame;) lastReported = frame;
    close(fds[0]);

    eng::LogCapture log;
    SaveStore store(file);
    const int frame = CheckOneFrame(store);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    // A reported frame was committed; at most one more may have committed
    // before its report went out.
    EXPECT_GE(frame, lastReported);
    EXPECT_LE(frame, lastReported + 1);
    committedBefore = frame;
  }
  EXPECT_GT(committedBefore, kRuns);  // the runs really wrote frames
}

}  // namespace
