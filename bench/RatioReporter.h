#pragma once
// A console reporter that keeps each benchmark's time per iteration, so a
// benchmark program can print how its case compares with its floor measured
// in the same run (the same machine load for both).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Coloured only on a terminal, as the default reporter is.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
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
};

}  // namespace bench
