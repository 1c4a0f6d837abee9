// Peak memory (RSS) of the windowed game against the floor, a bare SDL2 + GL
// window (memory_floor), in the same run so both see the same driver and
// machine. Each round starts, from outside, the floor, the game at the ranch
// and the game sent to the field, each with a fresh data folder, and reads
// the child's peak from /proc/<pid>/status (VmHWM) while it runs and from
// wait4 when it ends.
//
// The phases come from what the game already prints: a scene's nav mesh is
// built ("Nav mesh: ...") as the scene loads, so the peak before that line is
// the launch, and the peak up to a second later (when the loading screen
// goes) is the loaded scene. The last figure is the peak of the whole run.
//
//   memory_bench [--frames N] [--rounds R] [--game PATH] [--floor PATH]
//
// It needs a display; without one it runs itself under
// xvfb-run -a -s "-screen 0 1280x720x24".
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSceneLoaded = "Nav mesh:";
constexpr double kLoadSettleSeconds = 1.0;
constexpr double kTimeoutSeconds = 180.0;

struct RunResult {
  bool ok = false;
  std::optional<long> launchKb;  // peak before the scene's nav mesh
  std::optional<long> loadedKb;  // peak up to a second after it
  long peakKb = 0;               // peak of the whole run
  std::string log;
};

long VmHwmKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

RunResult Run(const std::string& program, std::vector<std::string> args, bool withDataDir) {
  RunResult r;
  std::string dataDir;
  if (withDataDir) {
    char pattern[] = "/tmp/dino-memory-XXXXXX";
    if (!mkdtemp(pattern)) {
      r.log = "cannot make a data folder";
      return r;
    }
    dataDir = pattern;
    args.push_back("--data-dir");
    args.push_back(dataDir);
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return r;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    _exit(127);
  }
  close(pipeFds[1]);
  fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);

  auto start = Clock::now();
  std::optional<Clock::time_point> loadedAt;
  long previousSample = 0, maxBefore = 0, maxLoaded = 0, highest = 0;
  int status = 0;
  rusage usage{};
  for (;;) {
    long sample = VmHwmKb(pid);
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) r.log.append(buf, static_cast<size_t>(n));
    if (!loadedAt && r.log.find(kSceneLoaded) != std::string::npos) {
      // The line may have been written just before this sample was read;
      // the sample before it was surely taken first.
      loadedAt = Clock::now();
      r.launchKb = maxBefore = std::max(maxBefore, previousSample);
    }
    if (!loadedAt) maxBefore = std::max(maxBefore, previousSample);
    if (loadedAt && std::chrono::duration<double>(Clock::now() - *loadedAt).count() <= kLoadSettleSeconds) {
      maxLoaded = std::max(maxLoaded, sample);
      r.loadedKb = maxLoaded;
    }
    previousSample = sample;
    highest = std::max(highest, sample);
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (std::chrono::duration<double>(Clock::now() - start).count() > kTimeoutSeconds) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      r.log += "\n(stopped after the time limit)";
      break;
    }
    usleep(2000);
  }
  ssize_t n;
  char buf[4096];
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) r.log.append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  if (!dataDir.empty()) {
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  // The kernel's counts behind VmHWM and ru_maxrss are kept per thread and
  // summed lazily, so the two can differ by a megabyte or two; the peak is
  // the larger of everything seen.
  r.peakKb = std::max({usage.ru_maxrss, maxBefore, maxLoaded, highest});  // kilobytes on Linux
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

std::string Mb(std::optional<long> kb) {
  if (!kb) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(*kb) / 1024.0);
  return text;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

bool Report(const char* what, const RunResult& r) {
  if (r.ok) return true;
  std::fprintf(stderr, "memory_bench: %s failed:\n%s\n", what, r.log.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  std::string game = (here / "../../app/dinoranch").lexically_normal().string();
  std::string floor = (here / "memory_floor").string();
  int frames = 300, rounds = 3;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--frames" && more) {
      frames = std::atoi(argv[++i]);
    } else if (a == "--rounds" && more) {
      rounds = std::atoi(argv[++i]);
    } else if (a == "--game" && more) {
      game = argv[++i];
    } else if (a == "--floor" && more) {
      floor = argv[++i];
    } else if (a.rfind("--benchmark_", 0) == 0) {
      // scripts/bench.sh passes the Google Benchmark flags to every benchmark.
    } else {
      std::fprintf(stderr, "usage: memory_bench [--frames N] [--rounds R] [--game PATH] [--floor PATH]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    // Without a display, start again under a virtual X server when there is one.
    std::vector<char*> again = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                const_cast<char*>("-screen 0 1280x720x24")};
    std::string self = fs::read_symlink("/proc/self/exe").string();
    again.push_back(self.data());
    for (int i = 1; i < argc; ++i) again.push_back(argv[i]);
    again.push_back(nullptr);
    execvp("xvfb-run", again.data());
    std::fprintf(stderr, "memory_bench: skipped, no display and no xvfb-run to make one\n");
    return 0;
  }
  std::string n = std::to_string(frames);
  std::vector<double> ranchRatios, fieldRatios;
  for (int round = 1; round <= rounds; ++round) {
    RunResult floorRun = Run(floor, {"--frames", n}, false);
    RunResult ranch = Run(game, {"--frames", n}, true);
    RunResult field = Run(game, {"--frames", n, "--scene", "Hutan Scene"}, true);
    if (!Report("the floor", floorRun) || !Report("the game at the ranch", ranch) ||
        !Report("the game in the field", field))
      return 1;
    double ranchRatio = static_cast<double>(ranch.peakKb) / static_cast<double>(floorRun.peakKb);
    double fieldRatio = static_cast<double>(field.peakKb) / static_cast<double>(floorRun.peakKb);
    ranchRatios.push_back(ranchRatio);
    fieldRatios.push_back(fieldRatio);
    std::printf("round %d (%d frames each)\n", round, frames);
    std::printf("  floor (SDL2 + GL window)      %s\n", Mb(floorRun.peakKb).c_str());
    std::printf("  ranch: launch                 %s\n", Mb(ranch.launchKb).c_str());
    std::printf("  ranch: loaded                 %s\n", Mb(ranch.loadedKb).c_str());
    std::string after = "after " + n + " frames";
    std::printf("  ranch: %-22s %s\n", after.c_str(), Mb(ranch.peakKb).c_str());
    std::printf("  field: loaded                 %s\n", Mb(field.loadedKb).c_str());
    std::printf("  field: %-22s %s\n", after.c_str(), Mb(field.peakKb).c_str());
    std::printf("  peak RSS ranch / floor: %.2f\n", ranchRatio);
    std::printf("  peak RSS field / floor: %.2f\n", fieldRatio);
    std::fflush(stdout);
  }
  std::printf("median of %d rounds: peak RSS ranch / floor: %.2f, field / floor: %.2f\n", rounds, Median(ranchRatios),
              Median(fieldRatios));
  return 0;
}
