#pragma once
// A date and time as the web time service gives it: ISO 8601 text with an
// optional fraction and UTC offset ("2024-05-01T12:34:56.123456+07:00").
// Kept as microseconds since 1970 UTC plus the offset it was given in, so
// it prints back as it came and differences are exact.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct WebDateTime {
  std::int64_t unixMicros = 0;
  int offsetMinutes = 0;

  // Nothing for text that is not a whole, valid date and time.
  static std::optional<WebDateTime> Parse(std::string_view text);
  // ISO 8601 with microseconds and the offset; Parse reads it back exactly.
  std::string ToString() const;

  bool operator==(const WebDateTime&) const = default;
};

// Whole seconds from `from` to `to`, truncated toward zero.
std::int64_t WholeSecondsBetween(const WebDateTime& from, const WebDateTime& to);
