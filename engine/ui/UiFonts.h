#pragma once
// The UI fonts inside ImGui. Whoever sets up ImGui either loads DejaVu Sans
// and DejaVu Sans Bold as its first two fonts (the game window does) or
// calls AddUiFontsToAtlas before the font texture is built; otherwise
// labels draw in ImGui's default font, with the layout still measured on
// DejaVu Sans.
struct ImFont;
struct ImFontAtlas;

namespace eng {

// Adds DejaVu Sans and DejaVu Sans Bold baked at `bakeSize` pixels (Latin
// and Latin-1 glyphs); returns false when a font file is missing.
bool AddUiFontsToAtlas(ImFontAtlas* atlas, float bakeSize = 32.0f);
// The font for a label: ours, else the atlas's first two, else null for
// ImGui's current font.
ImFont* UiImFont(bool bold);
// Forgets the fonts (the atlas they live in is gone).
void ResetUiFonts();

}  // namespace eng
