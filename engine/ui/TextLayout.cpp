/*
 * Breaks styled runs into tokens, gathers them into lines and flattens the lines into one block.
 * LayoutText fills the lines left to right first and sets vertical positions only afterwards,
 * because a line's height depends on its tallest run. AlignText runs once per layout, since it
 * adds to the positions instead of replacing them.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

// The share of a line's height above the baseline in DejaVu Sans.
constexpr float kAscentShare = 0.8f;

struct Line {
  std::vector<PlacedRun> runs;
  float width = 0;
  float height = 0;
};

float RunSize(const TextStyle& s, float fontSize) { return s.size > 0 ? s.size : fontSize * s.sizeScale; }

}  // namespace

TextBlock LayoutText(const RichText& text, float fontSize, bool bold, float wrapWidth) {
  std::vector<Line> lines(1);
  size_t charIndex = 0;

  auto place = [&](const std::string& piece, const TextStyle& style, float size, float width, size_t chars) {
    Line& line = lines.back();
    // Neighbouring tokens of equal style and size merge, so one run can span several words.
    // Characters are skipped only where a new line opens, so a merged run's character range has no
    // gaps.
    if (!line.runs.empty() && line.runs.back().style == style && line.runs.back().size == size) {
      line.runs.back().text += piece;
      line.runs.back().width += width;
      line.runs.back().chars += chars;
    } else {
      PlacedRun r;
      r.text = piece;
      r.style = style;
      r.size = size;
      r.position = {line.width, 0};
      r.width = width;
      r.firstChar = charIndex;
      r.chars = chars;
      line.runs.push_back(std::move(r));
    }
    line.width += width;
    line.height = std::max(line.height, size);
    charIndex += chars;
  };

  for (const TextRun& run : text.runs) {
    float size = RunSize(run.style, fontSize);
    const FontFace& face = (bold || run.style.bold) ? FontFace::Bold() : FontFace::Regular();
    std::string_view s = run.text;
    size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        // A blank line takes its height from the run holding the newline.
        lines.back().height = std::max(lines.back().height, size);
        lines.emplace_back();
        ++i;
        ++charIndex;
        continue;
      }
      // One token: a run of spaces, or a run of anything else.
      bool space = s[i] == ' ';
      size_t j = i;
      std::string piece;
      float width = 0;
      size_t chars = 0;
      while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) {
        size_t k = j;
        char32_t cp = utf8::Next(s, j);
        piece.append(s.substr(k, j - k));
        width += face.Advance(cp, size);
        ++chars;
      }
      i = j;
      // At wrapWidth 100, a line of 80 and a word of 30 make 110, so the word opens a new line.
      // Without the test for existing runs, a word that is too long would leave an empty line
      // before it.
      bool overflow = wrapWidth > 0 && !lines.back().runs.empty() && lines.back().width + width > wrapWidth;
      if (overflow) {
        lines.emplace_back();
        if (space) {  // spaces at a wrap vanish, but still count as characters
          charIndex += chars;
          continue;
        }
      }
      place(piece, run.style, size, width, chars);
    }
  }

  TextBlock block;
  float y = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    Line& line = lines[li];
    if (line.height <= 0) line.height = fontSize;
    for (PlacedRun& r : line.runs) {
      r.position.y = y + (line.height - r.size) * kAscentShare;
      r.line = static_cast<int>(li);
      block.runs.push_back(std::move(r));
    }
    block.lineWidths.push_back(line.width);
    block.size.x = std::max(block.size.x, line.width);
    y += line.height;
  }
  block.size.y = y;
  return block;
}

void AlignText(TextBlock& block, const UiRect& rect, TextAnchor alignment) {
  float ax = AnchorX(alignment), ay = AnchorY(alignment);
  float top = rect.y + (rect.height - block.size.y) * ay;
  for (PlacedRun& r : block.runs) {
    // Each line is aligned by its own width: 120 in a rectangle of 200 leaves 80, and a share of
    // 0.5 moves it by 40.
    float lineWidth = block.lineWidths[static_cast<size_t>(r.line)];
    r.position.x += rect.x + (rect.width - lineWidth) * ax;
    r.position.y += top;
  }
}

}  // namespace eng
