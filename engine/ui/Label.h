#pragma once
// A text label. With richText on, <color>, <b>, <i> and <size> tags style
// the text (RichText.h); with it off the text shows exactly as written.
// maxVisibleCharacters shows only the first N characters (a typewriter
// reveal); -1 shows all. Text is UTF-8; broken bytes show as U+FFFD.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Label : public Graphic {
 public:
  std::string text;
  float fontSize = 14;
  bool richText = true;
  bool bold = false;
  bool wrap = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  int maxVisibleCharacters = -1;

  void SetText(std::string t) { text = std::move(t); }
  // The text with its tags taken out.
  const std::string& plainText() const { return parsed().plain; }
  // Characters (code points) a typewriter can reveal.
  int characterCount() const { return static_cast<int>(parsed().characterCount); }
  const RichText& parsed() const;
  // The lines as drawn inside the label's current rectangle.
  TextBlock Layout() const;

  void Draw(ImDrawList* dl, const UiNode& node, Color tint) const override;
  UiRect DrawnRect(const UiRect& local) const override;
  Vec2 PreferredSize(float widthLimit) const override;

  static void Reflect(FieldList<Label>& f) {
    f.Inherit<Graphic>()
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("richText", &Label::richText)
        .Field("bold", &Label::bold)
        .Field("wrap", &Label::wrap)
        .Field("alignment", &Label::alignment)
        .Field("maxVisibleCharacters", &Label::maxVisibleCharacters);
  }

 private:
  // The unaligned lines for a wrap width (0 = none), remembered for the two
  // widths in use (the drawn one and the measured one).
  const TextBlock& Block(float wrapWidth) const;
  float SafeSize() const;
  struct CachedBlock {
    bool valid = false;
    float wrap = 0, size = 0;
    bool bold = false;
    TextBlock block;
  };
  mutable CachedBlock blocks_[2];
  mutable int nextSlot_ = 0;
  mutable std::string cachedText_;
  mutable bool cachedRich_ = false;
  mutable bool cacheValid_ = false;
  mutable RichText cache_;
};

}  // namespace eng
