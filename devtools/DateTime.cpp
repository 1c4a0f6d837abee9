/*
 * Turns calendar dates into tick counts and back, and does clamped arithmetic on them. Parse
 * checks the text and then hands its numbers to From, which counts whole days through DaysBefore.
 * ToString reverses that count by searching for the year and month that contain the day. From
 * itself checks nothing, so a caller with raw numbers must validate them first.
 */
#include "devtools/DateTime.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian).
std::int64_t DaysBefore(int y, int m, int d) {
  std::int64_t yy = y - 1;
  // One leap day for every 4 years, less the centuries, plus every 400th year. For 2024-03-01, yy
  // is 2023: 738395 + 505 - 20 + 5 = 738885, then January and February add 31 + 29, giving 738945.
  std::int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
  for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
  return days + d - 1;
}

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, int width, int& out) {
  if (pos + width > s.size()) return false;
  int v = 0;
  for (int i = 0; i < width; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  // pos and out change only once all digits have passed, so a failed read leaves both as they
  // were.
  pos += width;
  out = v;
  return true;
}

std::int64_t Clamp(std::int64_t t) { return std::clamp<std::int64_t>(t, 0, DateTime::kMaxTicks); }

}  // namespace

DateTime DateTime::From(int year, int month, int day, int hour, int minute, int second) {
  return {DaysBefore(year, month, day) * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond};
}

DateTime DateTime::Parse(std::string_view s, bool* ok) {
  if (ok) *ok = false;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  size_t p = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  std::int64_t fraction = 0;
  if (!Digits(s, p, 4, y) || p >= s.size() || s[p++] != '-' || !Digits(s, p, 2, mo) || p >= s.size() || s[p++] != '-' ||
      !Digits(s, p, 2, d))
    return {};
  if (p < s.size() && (s[p] == 'T' || s[p] == ' ')) {
    ++p;
    if (!Digits(s, p, 2, h) || p >= s.size() || s[p++] != ':' || !Digits(s, p, 2, mi)) return {};
    if (p < s.size() && s[p] == ':') {
      ++p;
      if (!Digits(s, p, 2, sec)) return {};
      if (p < s.size() && s[p] == '.') {
        ++p;
        int digits = 0;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
          if (digits < 7) fraction = fraction * 10 + (s[p] - '0');
          ++digits;
          ++p;
        }
        if (digits == 0) return {};
        // Scales a short fraction up to seven places: ".12" is read as 12 and becomes 1200000
        // ticks. Digits past the seventh are dropped, not rounded.
        for (int i = std::min(digits, 7); i < 7; ++i) fraction *= 10;
      }
    }
  }
  // An optional zone: "Z" or +hh:mm / -hh:mm / +hhmm.
  if (p < s.size()) {
    std::string_view zone = s.substr(p);
    bool zoneOk = zone == "Z";
    if (!zoneOk && (zone[0] == '+' || zone[0] == '-')) {
      size_t q = 1;
      int zh = 0, zm = 0;
      if (Digits(zone, q, 2, zh)) {
        if (q == zone.size()) {
          zoneOk = true;
        } else {
          if (zone[q] == ':') ++q;
          zoneOk = Digits(zone, q, 2, zm) && q == zone.size();
        }
        zoneOk = zoneOk && zh < 24 && zm < 60;
      }
    }
    if (!zoneOk) return {};
  }
  // The month range is tested before DaysInMonth uses it as an index, so the order of these tests
  // matters.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || sec > 59) return {};
  if (ok) *ok = true;
  return {From(y, mo, d, h, mi, sec).ticks + fraction};
}

DateTime DateTime::AddDays(int days) const {
  // Saturating: the minimum date plus or minus a day stays representable.
  const std::int64_t delta = static_cast<std::int64_t>(days) * kTicksPerDay;
  // Compared by subtraction, so a sum above the maximum is not formed.
  if (delta > 0 && ticks > kMaxTicks - delta) return {kMaxTicks};
  return {Clamp(ticks + delta)};
}

DateTime DateTime::AddSeconds(double seconds) const {
  const double delta = seconds * static_cast<double>(kTicksPerSecond);
  const double sum = static_cast<double>(ticks) + delta;
  // Written as a negation so that NaN also ends at 0. Both range tests come before the cast,
  // because converting an out-of-range double to an integer is undefined.
  if (!(sum > 0)) return {0};
  if (sum >= static_cast<double>(kMaxTicks)) return {kMaxTicks};
  return {static_cast<std::int64_t>(sum)};
}

std::string DateTime::ToString() const {
  std::int64_t days = ticks / kTicksPerDay;
  std::int64_t rest = (ticks % kTicksPerDay) / kTicksPerSecond;
  // No year is longer than 366 days, so this guess never overshoots. Day 738945 starts at 2019 and
  // the loop moves on to 2024.
  int y = 1 + static_cast<int>(days / 366);  // then walk forward to the exact year
  while (DaysBefore(y + 1, 1, 1) <= days) ++y;
  int m = 1;
  while (m < 12 && DaysBefore(y, m + 1, 1) <= days) ++m;
  int d = static_cast<int>(days - DaysBefore(y, m, 1)) + 1;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, static_cast<int>(rest / 3600),
                static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return buf;
}
