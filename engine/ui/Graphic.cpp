/*
 * Finds a graphic's rectangle and supplies the colour tinting and packing used for drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return UiRectOf(gameObject()); }

unsigned PackColor(Color c) {
  // Clamps, then rounds to nearest: 0.5 gives 128, and 1.2 stays 255.
  auto byte = [](float v) { return static_cast<unsigned>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  // ImGui packs colours as 0xAABBGGRR.
  return (byte(c.a) << 24) | (byte(c.b) << 16) | (byte(c.g) << 8) | byte(c.r);
}

Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace eng
