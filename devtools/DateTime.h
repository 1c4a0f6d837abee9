#pragma once
// A calendar date and time as whole 100 ns ticks since 0001-01-01 00:00,
// the way the login-reward prototype keeps its next reward time. No time
// zone: the web service already answers in the zone it was asked for.
#include <cstdint>
#include <string>
#include <string_view>

struct DateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  // 9999-12-31 23:59:59.9999999, the last representable moment.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  std::int64_t ticks = 0;

  static DateTime MinValue() { return {}; }
  static DateTime From(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Lenient: "2024-05-01", "2024-05-01T10:00", "2024-05-01 10:00:00.1234567",
  // with an optional zone suffix ("Z", "+07:00") that is ignored. Anything
  // else, the empty text included, gives MinValue(); `ok` says which.
  static DateTime Parse(std::string_view text, bool* ok = nullptr);

  // Clamped to the representable range.
  DateTime AddDays(int days) const;
  DateTime AddSeconds(double seconds) const;
  // "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;

  auto operator<=>(const DateTime&) const = default;
};
