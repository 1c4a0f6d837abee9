/*
 * Reads and writes UTF-8 one code point at a time. Next does the decoding for Decode, Length,
 * PrefixBytes and PopBack, so they agree on where a character ends even in broken text; Append
 * does the encoding for Encode. Malformed input becomes kReplacement instead of an error.
 */
#include "engine/ui/Utf8.h"

namespace eng::utf8 {

namespace {
bool IsCont(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// Needs i < s.size() and moves i by at least one byte, which is what ends the callers' loops. A
// malformed sequence costs one byte only, and the next byte is tried afresh: E2 82 41 gives two
// replacements, then 'A'.
char32_t Next(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = 0;
  char32_t cp = 0;
  // The smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is refused.
  char32_t min = 0;
  if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + len > s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if (!IsCont(cc)) {
      ++i;
      return kReplacement;
    }
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += len;
  return cp;
}

std::u32string Decode(std::string_view s) {
  std::u32string out;
  // Each code point uses up at least one byte, so this is enough room.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out.push_back(Next(s, i));
  return out;
}

void Append(std::string& out, char32_t cp) {
  // Keeps the output readable by Next, which refuses these values.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Encode(const std::u32string& s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) Append(out, c);
  return out;
}

size_t Length(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) Next(s, i);
  return n;
}

// Returns a byte offset on a character boundary, or s.size() when the text has fewer than count
// code points.
size_t PrefixBytes(std::string_view s, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < s.size(); ++n) Next(s, i);
  return i;
}

void PopBack(std::string& s) {
  if (s.empty()) return;
  // Walk forward so a broken tail is removed exactly as Next counted it.
  size_t i = 0, last = 0;
  // A cut-off tail goes byte by byte: 'a' E2 82 loses only the 82.
  while (i < s.size()) {
    last = i;
    Next(s, i);
  }
  s.erase(last);
}

bool IsBlank(char32_t cp) {
  if (cp >= 0x09 && cp <= 0x0D) return true;
  if (cp >= 0x2000 && cp <= 0x200D) return true;  // the typographic spaces, then the zero-width ones
  switch (cp) {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x2060:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return false;
  }
}

// Blanks between other characters stay; all-blank text gives an empty string.
std::u32string TrimBlank(std::u32string_view s) {
  size_t from = 0, to = s.size();
  while (from < to && IsBlank(s[from])) ++from;
  while (to > from && IsBlank(s[to - 1])) --to;
  return std::u32string(s.substr(from, to - from));
}

}  // namespace eng::utf8
