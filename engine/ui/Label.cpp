/*
 * Turns a label's fields into laid-out lines, then measures and draws them. Text is parsed into
 * styled runs, the runs are laid out for a wrap width, and both results are kept until an input
 * differs. Measuring and drawing share those cached lines, so they agree on where lines break.
 * Inputs are compared on each call, so fields can be written directly with no notice to the
 * caches.
 */
#include "engine/ui/Label.h"

#include <imgui.h>

#include <algorithm>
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
    // Both layouts were built from the old runs, so they must go with them.
    for (CachedBlock& c : blocks_) c.valid = false;
  }
  return cache_;
}

float Label::SafeSize() const { return std::isfinite(fontSize) && fontSize > 0 ? fontSize : 14.0f; }

// The reference points into one of two slots and holds only until a later miss refills that slot
// or the text changes; Layout copies it for this reason.
const TextBlock& Label::Block(float wrapWidth) const {
  const RichText& rt = parsed();
  float size = SafeSize();
  // Written as a negation so NaN also becomes 0; a NaN width would never match a slot.
  if (!(wrapWidth > 0)) wrapWidth = 0;
  for (CachedBlock& c : blocks_)
    if (c.valid && c.wrap == wrapWidth && c.size == size && c.bold == bold) return c.block;
  CachedBlock& slot = blocks_[nextSlot_];
  nextSlot_ = 1 - nextSlot_;
  slot.block = LayoutText(rt, size, bold, wrapWidth);
  slot.wrap = wrapWidth;
  slot.size = size;
  slot.bold = bold;
  slot.valid = true;
  return slot.block;
}

TextBlock Label::Layout() const {
  const RectTransform* rt = rectTransform();
  UiRect r = rt ? rt->rect() : UiRect{};
  TextBlock block = Block(wrap ? r.width : 0.0f);
  AlignText(block, r, alignment);
  return block;
}

Vec2 Label::PreferredSize(float widthLimit) const { return Block(wrap ? widthLimit : 0.0f).size; }

UiRect Label::DrawnRect(const UiRect& r) const {
  const TextBlock& block = Block(wrap ? r.width : 0.0f);
  // Every line starts within the block's width as Draw aligns it; glyphs
  // may stand a little past their line box.
  const float pad = SafeSize() * 0.25f;
  const float left = r.x + (r.width - block.size.x) * AnchorX(alignment);
  const float top = r.y + (r.height - block.size.y) * AnchorY(alignment);
  const float x0 = std::min(r.x, left - pad), y0 = std::min(r.y, top - pad);
  const float x1 = std::max(r.x + r.width, left + block.size.x + pad);
  const float y1 = std::max(r.y + r.height, top + block.size.y + pad);
  return {x0, y0, x1 - x0, y1 - y0};
}

void Label::Draw(ImDrawList* dl, const UiNode& node, Color tint) const {
  const UiRect& r = node.local;
  const TextBlock& block = Block(wrap ? r.width : 0.0f);
  // Text is drawn upright at the canvas scale; rotation moves only its place.
  Vec2 o = node.ToScreen({0, 0});
  float scale = glm::length(node.ToScreen({1, 0}) - o);
  if (!(scale > 0)) return;
  float ax = AnchorX(alignment), ay = AnchorY(alignment);
  float top = r.y + (r.height - block.size.y) * ay;
  size_t limit = maxVisibleCharacters < 0 ? SIZE_MAX : static_cast<size_t>(maxVisibleCharacters);
  for (const PlacedRun& run : block.runs) {
    // Stopping here relies on runs being in character order.
    if (run.firstChar >= limit) break;
    // With a limit of 7, a run starting at character 5 with 4 characters shows 2.
    size_t shown = std::min(run.chars, limit - run.firstChar);
    std::string_view s = run.text;
    s = s.substr(0, utf8::PrefixBytes(s, shown));
    const TextStyle& st = run.style;
    // A colour tag replaces the label's colour but is still faded by its alpha: 0.5 under 0.5
    // gives 0.25.
    Color c = st.hasColor ? Color(st.color.r, st.color.g, st.color.b, st.color.a * color.a) : color;
    ImU32 col = PackColor(c * tint);
    if ((col >> 24) == 0) continue;
    float lineWidth = block.lineWidths[static_cast<size_t>(run.line)];
    Vec2 p = node.ToScreen({run.position.x + r.x + (r.width - lineWidth) * ax, run.position.y + top});
    dl->AddText(UiImFont(bold || st.bold), run.size * scale, ImVec2(p.x, p.y), col, s.data(), s.data() + s.size());
  }
}

}  // namespace eng
