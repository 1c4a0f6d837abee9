#include "panels/UIEggIncubator.h"

#include <cmath>
#include <cstdio>

std::string UIEggIncubator::TimeText(float t) {
  // A time from a damaged save must not reach the integer conversions.
  if (!std::isfinite(t) || std::fabs(t) > 1e15f) t = 0;
  // Each part is cut to a whole number; the remainders keep the sign of t.
  const long long hours = static_cast<long long>(std::floor(t / 3600.0f));
  const long long minutes = static_cast<long long>(std::floor(std::fmod(t, 3600.0f) / 60.0f));
  const long long seconds = static_cast<long long>(std::floor(std::fmod(t, 60.0f)));
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  return text;
}
