/*
 * Splits marked-up text into runs of one style, and also yields the text without tags and its
 * length in code points. ParseRichText scans once and passes each candidate between angle brackets
 * to ParseTag. Open colours and sizes are kept on stacks and open bold and italic tags as counts,
 * from which each run's style is built. A tag that is unknown, malformed or closes nothing stays
 * in the text as written, so parsing has no failure result.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/ui/Utf8.h"

namespace eng {

namespace {

struct NamedColor {
  const char* name;
  // Packed as 0xRRGGBB. Table names must be lower case, since the lookup lowers only its input.
  unsigned rgb;
};

// The usual web colour values for the names designers type.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which UTF-8 bytes become where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view StripQuotes(std::string_view v) {
  // The length check keeps a lone quote from matching itself as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

enum class TagKind { Color, Bold, Italic, Size };

// A size tag fills either size, in pixels, or scale; the other keeps its default of 0 or 1.
struct Tag {
  TagKind kind;
  bool closing = false;
  Color color;
  float size = 0;
  float scale = 1;
};

// Takes the text between the brackets and returns nothing if it isn't a well-formed tag, which
// makes the caller keep it as plain text.
std::optional<Tag> ParseTag(std::string_view body) {
  Tag t{};
  if (!body.empty() && body.front() == '/') {
    t.closing = true;
    body.remove_prefix(1);
  }
  std::string_view name = body, value;
  size_t eq = body.find('=');
  if (eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = StripQuotes(body.substr(eq + 1));
  }
  std::string n = Lower(name);
  if (n == "b" || n == "i") {
    // Bold and italic take no value, so b=1 is rejected; closing tags are held to the same rule,
    // so /color=red is too.
    if (eq != std::string_view::npos) return std::nullopt;
    t.kind = n == "b" ? TagKind::Bold : TagKind::Italic;
    return t;
  }
  if (n == "color" || n == "size") {
    t.kind = n == "color" ? TagKind::Color : TagKind::Size;
    if (t.closing) return eq == std::string_view::npos ? std::optional<Tag>(t) : std::nullopt;
    if (value.empty()) return std::nullopt;
    if (t.kind == TagKind::Color) {
      if (!ParseColorName(value, t.color)) return std::nullopt;
      return t;
    }
    bool percent = value.back() == '%';
    if (percent) value.remove_suffix(1);
    float v = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The whole value has to be a number, so 12px is rejected, as is a lone percent sign. The
    // negated comparison also refuses NaN, which from_chars can read.
    if (ec != std::errc() || p != value.data() + value.size() || !(v > 0)) return std::nullopt;
    // Keep absurd sizes from authored or logged text within what can be drawn.
    if (percent)
      t.scale = Mathf::Clamp(v / 100.0f, 0.05f, 10.0f);
    else
      t.size = Mathf::Clamp(v, 1.0f, 500.0f);
    return t;
  }
  return std::nullopt;
}

}  // namespace

// Accepts a hash with 3, 4, 6 or 8 hex digits, or a name from the table in either case. The output
// is written only on success.
bool ParseColorName(std::string_view value, Color& out) {
  if (value.empty()) return false;
  if (value.front() == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    int d[8] = {};
    for (size_t i = 0; i < hex.size(); ++i)
      if ((d[i] = HexDigit(hex[i])) < 0) return false;
    // Alpha stays at 1 when the value has only 3 or 6 digits.
    float c[4] = {1, 1, 1, 1};
    if (hex.size() <= 4) {
      // Multiplying by 17 doubles a digit, so f becomes 255 and 8 becomes 136, the same as ff and
      // 88.
      for (size_t i = 0; i < hex.size(); ++i) c[i] = (d[i] * 17) / 255.0f;
    } else {
      for (size_t i = 0; i < hex.size() / 2; ++i) c[i] = (d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  std::string n = Lower(value);
  for (const auto& nc : kNamedColors)
    if (n == nc.name) {
      out = Color(((nc.rgb >> 16) & 0xff) / 255.0f, ((nc.rgb >> 8) & 0xff) / 255.0f, (nc.rgb & 0xff) / 255.0f, 1);
      return true;
    }
  return false;
}

RichText ParseRichText(std::string_view text, bool richText) {
  RichText out;
  if (!richText) {
    // Plain mode adds its one run even for empty text, whereas the tag path below gives no runs
    // when nothing is left to show.
    out.runs.push_back({std::string(text), {}});
    out.plain = std::string(text);
    out.characterCount = utf8::Length(text);
    return out;
  }

  std::vector<Color> colors;
  std::vector<std::pair<float, float>> sizes;  // (pixels, scale)
  // Counts rather than flags, so closing an inner bold tag leaves the text bold while an outer one
  // is open.
  int bold = 0, italic = 0;
  std::string pending;

  auto current = [&] {
    TextStyle s;
    if (!colors.empty()) {
      s.hasColor = true;
      s.color = colors.back();
    }
    s.bold = bold > 0;
    s.italic = italic > 0;
    // Only the innermost size counts: 50% inside 40 gives size 0 and scale 0.5, because the outer
    // 40 isn't multiplied in.
    if (!sizes.empty()) {
      s.size = sizes.back().first;
      s.sizeScale = sizes.back().second;
    }
    return s;
  };
  TextStyle style = current();
  auto flush = [&] {
    if (pending.empty()) return;
    // Joining equal neighbours means an empty pair of bold tags between a and c still gives the
    // single run ac.
    if (!out.runs.empty() && out.runs.back().style == style)
      out.runs.back().text += pending;
    else
      out.runs.push_back({pending, style});
    out.plain += pending;
    pending.clear();
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      size_t nextOpen = text.find('<', i + 1);
      // A bracket followed by another opening one before any closing one is literal, so in "a < b
      // <b>c" the first stays as text and the tag is still found.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        if (auto tag = ParseTag(text.substr(i + 1, close - i - 1))) {
          bool applied = true;
          switch (tag->kind) {
            case TagKind::Color:
              if (!tag->closing)
                colors.push_back(tag->color);
              else if (!colors.empty())
                colors.pop_back();
              else
                applied = false;
              break;
            case TagKind::Size:
              if (!tag->closing)
                sizes.push_back({tag->size, tag->scale});
              else if (!sizes.empty())
                sizes.pop_back();
              else
                applied = false;
              break;
            case TagKind::Bold:
              if (!tag->closing)
                ++bold;
              else if (bold > 0)
                --bold;
              else
                applied = false;
              break;
            case TagKind::Italic:
              if (!tag->closing)
                ++italic;
              else if (italic > 0)
                --italic;
              else
                applied = false;
              break;
          }
          if (applied) {
            // The pending text belongs to the old style, so it has to be flushed before the style
            // is rebuilt.
            flush();
            style = current();
            i = close + 1;
            continue;
          }
        }
      }
    }
    // Copying single bytes keeps UTF-8 intact, since its multi-byte sequences never contain the
    // bytes of the angle brackets.
    pending.push_back(text[i]);
    ++i;
  }
  flush();
  out.characterCount = utf8::Length(out.plain);
  return out;
}

}  // namespace eng
