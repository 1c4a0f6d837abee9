#include "core/helpers/TimeConverter.h"

#include <cstdint>

namespace {
// seconds / unit with one decimal, rounded half away from zero. Worked in
// whole tenths so a value like 1.55 is not nudged down by binary floats.
std::string Tenths(std::int64_t seconds, std::int64_t unit) {
  std::int64_t tenths = (seconds * 20 + unit) / (2 * unit);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text.push_back('.');
    text.push_back(static_cast<char>('0' + tenths % 10));
  }
  return text;
}
}  // namespace

std::string TimeConverter::ConvertTime(int seconds) {
  if (seconds < 60) return std::to_string(seconds < 0 ? 0 : seconds) + " sec";
  if (seconds < 3600) return Tenths(seconds, 60) + " min";
  if (seconds < 86400) return Tenths(seconds, 3600) + " hours";
  return Tenths(seconds, 86400) + " days";
}
