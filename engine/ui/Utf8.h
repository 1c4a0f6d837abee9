#pragma once
// UTF-8 helpers. Text from outside (typed, loaded) may hold broken byte
// sequences; decoding turns every bad byte into U+FFFD instead of failing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and advances `i` past it (at least one byte).
char32_t Next(std::string_view s, size_t& i);
std::u32string Decode(std::string_view s);
void Append(std::string& out, char32_t cp);
std::string Encode(const std::u32string& s);
// Number of code points (each bad byte counts as one).
size_t Length(std::string_view s);
// The byte length of the first `count` code points.
size_t PrefixBytes(std::string_view s, size_t count);
// Drops the last code point (whole, never half a sequence).
void PopBack(std::string& s);

// Blank: every Unicode white-space character (the White_Space property:
// tabs and line breaks, the space, no-break, em, ideographic and the other
// spaces) and the zero-width characters that show nothing (U+200B-U+200D,
// U+2060, U+FEFF). Typed text made only of these looks empty.
bool IsBlank(char32_t cp);
// `s` without blank code points at either end.
std::u32string TrimBlank(std::u32string_view s);

}  // namespace eng::utf8
