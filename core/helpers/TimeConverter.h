#pragma once
// A duration as a short text: "45 sec", "1.5 min", "2 hours", "1 days".
#include <string>

class TimeConverter {
 public:
  // Below a minute whole seconds (negative counts as 0); else minutes, hours
  // or days with at most one decimal, the last digit rounded half away from
  // zero, "." as the separator and no trailing zero.
  static std::string ConvertTime(int seconds);
};
