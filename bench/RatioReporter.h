#pragma once
// A console reporter that keeps each benchmark's time per iteration (and
// each repetition's), so a benchmark program can print how its case
// compares with its floor measured in the same run (the same machine load
// for both).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Sets Google Benchmark up as the frame benchmarks run it: repetitions
// interleaved at random unless the command line says otherwise (later flags
// win). False on a flag it does not know.
inline bool InitializeInterleaved(int argc, char** argv) {
  static std::string interleave = "--benchmark_enable_random_interleaving=true";
  static std::vector<char*> args;
  args.assign(argv, argv + argc);
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Coloured only on a terminal, as the default reporter is.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      times_[r.benchmark_name()] = r.GetAdjustedRealTime();
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
        std::string name = r.run_name.function_name;
        if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
        repetitions_[name].push_back(r.GetAdjustedRealTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Median, smallest and largest of one case's repetitions, the case named
  // "<function>/<args>" ("BM_Crowd/64"); false when it did not run.
  bool Spread(const std::string& name, double& median, double& low, double& high) const {
    auto it = repetitions_.find(name);
    if (it == repetitions_.end() || it->second.empty()) return false;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    low = v.front();
    high = v.back();
    return true;
  }
  // The median of repetitions when there are any, else the single run; 0
  // when the benchmark did not run.
  double Time(const std::string& name) const {
    for (const std::string& n : {name + "_median", name})
      if (auto it = times_.find(n); it != times_.end()) return it->second;
    return 0;
  }
  // Prints "<what>: <ratio>" when both ran.
  void PrintRatio(const char* what, const std::string& measured, const std::string& floor) const {
    const double a = Time(measured), b = Time(floor);
    if (a > 0 && b > 0) std::printf("%s: %.2f\n", what, a / b);
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, std::vector<double>> repetitions_;
};

}  // namespace bench
