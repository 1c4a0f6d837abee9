#pragma once
// Rich-text markup of labels: <color=red>, <color=#rrggbb(aa)>, <b>, <i>,
// <size=24> (pixels) or <size=150%>, each closed by its </tag>. Tags nest.
// Anything that is not a well-formed known tag (an unknown name, a bad
// value, a closing tag with nothing open) stays in the text as written,
// so a stray "<" never swallows what follows. Unclosed tags run to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Math.h"

namespace eng {

struct TextStyle {
  bool hasColor = false;
  Color color;
  bool bold = false;
  bool italic = false;
  // Size of the run: absolute pixels when > 0, else `sizeScale` x the label's size.
  float size = 0;
  float sizeScale = 1;
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
};

struct RichText {
  std::vector<TextRun> runs;
  std::string plain;          // the text without tags
  size_t characterCount = 0;  // code points of `plain`
};

// With `richText` false the whole input is one plain run.
RichText ParseRichText(std::string_view text, bool richText);
// Colour names (red, green, yellow, ...) or #rgb, #rrggbb, #rrggbbaa.
bool ParseColorName(std::string_view value, Color& out);

}  // namespace eng
