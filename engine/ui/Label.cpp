#include "engine/ui/Label.h"

#include <imgui.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace eng {

const RichText& Label::parsed() const {
  if (!cacheValid_ || cachedRich_ != richText || cachedText_ != text) {
    cache_ = ParseRichText(text, richText);
    cachedText_ = text;
    cachedRich_ = richText;
    cacheValid_ = true;
  }
  return cache_;
}

TextBlock Label::LayoutIn(const UiRect& r) const {
  float size = std::isfinite(fontSize) && fontSize > 0 ? fontSize : 14.0f;
  TextBlock block = LayoutText(parsed(), size, bold, wrap ? r.width : 0.0f);
  AlignText(block, r, alignment);
  return block;
}

TextBlock Label::Layout() const {
  const RectTransform* rt = rectTransform();
  return LayoutIn(rt ? rt->rect() : UiRect{});
}

Vec2 Label::PreferredSize(float widthLimit) const {
  float size = std::isfinite(fontSize) && fontSize > 0 ? fontSize : 14.0f;
  return LayoutText(parsed(), size, bold, wrap ? widthLimit : 0.0f).size;
}

void Label::Draw(ImDrawList* dl, const UiNode& node, Color tint) const {
  TextBlock block = LayoutIn(node.local);
  // Text is drawn upright at the canvas scale; rotation moves only its place.
  Vec2 o = node.ToScreen({0, 0});
  float scale = glm::length(node.ToScreen({1, 0}) - o);
  if (!(scale > 0)) return;
  size_t limit = maxVisibleCharacters < 0 ? SIZE_MAX : static_cast<size_t>(maxVisibleCharacters);
  for (const PlacedRun& r : block.runs) {
    if (r.firstChar >= limit) break;
    size_t shown = std::min(r.chars, limit - r.firstChar);
    std::string_view s = r.text;
    s = s.substr(0, utf8::PrefixBytes(s, shown));
    Color c =
        r.style.hasColor ? Color(r.style.color.r, r.style.color.g, r.style.color.b, r.style.color.a * color.a) : color;
    ImU32 col = PackColor(c * tint);
    if ((col >> 24) == 0) continue;
    Vec2 p = node.ToScreen(r.position);
    dl->AddText(UiImFont(bold || r.style.bold), r.size * scale, ImVec2(p.x, p.y), col, s.data(), s.data() + s.size());
  }
}

}  // namespace eng
