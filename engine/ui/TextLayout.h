#pragma once
// Lays rich text out in lines: greedy word wrap at spaces (a word longer
// than the width keeps its own line), explicit newlines, mixed sizes on a
// line sharing one baseline, then alignment inside a rectangle.
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

namespace eng {

struct PlacedRun {
  std::string text;
  TextStyle style;
  float size = 0;  // pixel height
  Vec2 position;   // top-left, relative to the text block (then to the rect)
  float width = 0;
  size_t firstChar = 0;  // index of its first code point in the plain text
  size_t chars = 0;
  int line = 0;
};

struct TextBlock {
  std::vector<PlacedRun> runs;
  std::vector<float> lineWidths;
  Vec2 size{0, 0};
};

// wrapWidth <= 0 keeps each paragraph on one line.
TextBlock LayoutText(const RichText& text, float fontSize, bool bold, float wrapWidth);
// Moves the runs into `rect` by the alignment.
void AlignText(TextBlock& block, const UiRect& rect, TextAnchor alignment);

}  // namespace eng
