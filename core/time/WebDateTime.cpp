/*
 * Converts ISO 8601 text to UTC microseconds and back with its own calendar arithmetic. Parse
 * moves one position through the text; Digits and Expect advance it only on success, and any
 * mismatch or leftover text rejects the whole. ToString adds the offset back and splits the result
 * into days, seconds and microseconds, rounding down so that times before 1970 keep non-negative
 * parts. DaysFromCivil and CivilFromDays are inverses of each other.
 */
#include "core/time/WebDateTime.h"

#include <cstdio>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day at the very end; January and February
  // belong to the year before.
  y -= m <= 2;
  // Subtracting 399 makes the division round down for negative years: -1 falls in era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // March is month 0 here. For 1 May the month is 2, and (153 * 2 + 2) / 5 gives 61, the days of
  // March and April.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // The terms take out leap days before dividing by 365. On an era's last day, 146096, they leave
  // 145999, which gives year 399 rather than 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Months 0 to 9 are March to December; 10 and 11 are January and February, for which the next
  // line adds the year back.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

int DaysInMonth(std::int64_t y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

// Reads exactly `n` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, int n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (int i = 0; i < n; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += n;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<WebDateTime> WebDateTime::Parse(std::string_view s) {
  size_t p = 0;
  int year, month, day, hour, minute, second;
  if (!Digits(s, p, 4, year) || !Expect(s, p, '-') || !Digits(s, p, 2, month) || !Expect(s, p, '-') ||
      !Digits(s, p, 2, day))
    return std::nullopt;
  if (p >= s.size() || (s[p] != 'T' && s[p] != ' ')) return std::nullopt;
  ++p;
  if (!Digits(s, p, 2, hour) || !Expect(s, p, ':') || !Digits(s, p, 2, minute) || !Expect(s, p, ':') ||
      !Digits(s, p, 2, second))
    return std::nullopt;
  // The month is tested before DaysInMonth runs, because that function indexes its table with it.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  std::int64_t micros = 0;
  if (p < s.size() && s[p] == '.') {
    ++p;
    int n = 0;
    std::int64_t scale = 100000;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
      // The first digit is worth 100000, so ".12" gives 120000. Digits after the sixth are
      // consumed but dropped.
      if (n < 6) micros += (s[p] - '0') * scale;
      scale /= 10;
      ++n;
      ++p;
    }
    if (n == 0) return std::nullopt;
  }
  int offset = 0;
  // Text that ends without an offset is taken as UTC.
  if (p < s.size()) {
    if (s[p] == 'Z') {
      ++p;
    } else if (s[p] == '+' || s[p] == '-') {
      int sign = s[p] == '-' ? -1 : 1;
      ++p;
      int oh, om;
      if (!Digits(s, p, 2, oh)) return std::nullopt;
      // The colon is optional: "+07:00" and "+0700" both give 420 minutes.
      if (p < s.size() && s[p] == ':') ++p;
      if (!Digits(s, p, 2, om) || oh > 23 || om > 59) return std::nullopt;
      offset = sign * (oh * 60 + om);
    } else {
      return std::nullopt;
    }
  }
  if (p != s.size()) return std::nullopt;
  std::int64_t localSeconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  WebDateTime t;
  t.offsetMinutes = offset;
  // Local time minus offset is UTC: 12:34:56 at +07:00 becomes 05:34:56.
  t.unixMicros = (localSeconds - offset * 60) * 1000000 + micros;
  return t;
}

std::string WebDateTime::ToString() const {
  // Widened before multiplying, since 420 minutes is already 25200000000 microseconds, beyond a
  // 32-bit int.
  std::int64_t local = unixMicros + static_cast<std::int64_t>(offsetMinutes) * 60 * 1000000;
  // Rounds down: -1 microsecond gives second -1 and 999999 microseconds.
  std::int64_t secs = local >= 0 ? local / 1000000 : -((-local + 999999) / 1000000);
  std::int64_t micros = local - secs * 1000000;
  std::int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  std::int64_t rem = secs - days * 86400;
  std::int64_t y;
  int m, d;
  CivilFromDays(days, y, m, d);
  int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02lld:%02lld:%02lld.%06lld%c%02d:%02d", static_cast<long long>(y),
                m, d, static_cast<long long>(rem / 3600), static_cast<long long>(rem / 60 % 60),
                static_cast<long long>(rem % 60), static_cast<long long>(micros), offsetMinutes < 0 ? '-' : '+',
                off / 60, off % 60);
  return buf;
}

std::int64_t WholeSecondsBetween(const WebDateTime& from, const WebDateTime& to) {
  return (to.unixMicros - from.unixMicros) / 1000000;  // integer division truncates toward zero
}
