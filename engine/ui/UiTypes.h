#pragma once
// Small shared records of the UI: rectangles, alignments and 2D matrices.
//
// UI space follows the screen: origin at the top-left, x right, y DOWN, in
// canvas units (screen points divided by the canvas scale factor). Anchor
// (0, 0) is the parent's top-left corner and (1, 1) its bottom-right; a
// positive anchoredPosition.y moves a widget down. Positive rotation turns a
// widget counter-clockwise on screen.
#include <array>
#include <glm/mat3x3.hpp>

#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  UiRect Intersect(const UiRect& o) const;
  bool operator==(const UiRect&) const = default;
};

// Corners on screen in order top-left, top-right, bottom-right, bottom-left.
using UiQuad = std::array<Vec2, 4>;
bool QuadContains(const UiQuad& q, Vec2 p);
UiRect QuadBounds(const UiQuad& q);

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// 0 = left/top, 0.5 = centre, 1 = right/bottom.
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorY(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

// 2D homogeneous matrices (projective, so world-space canvases fit too).
using UiMatrix = glm::mat3;
UiMatrix UiTranslate(Vec2 t);
UiMatrix UiScale(Vec2 s);
UiMatrix UiRotate(float degreesCounterClockwise);
Vec2 UiApply(const UiMatrix& m, Vec2 p);
// The projective map taking the unit square's corners (0,0), (1,0), (1,1),
// (0,1) to q[0], q[1], q[2], q[3].
UiMatrix UnitSquareToQuad(const UiQuad& q);

}  // namespace eng

DINO_ENUM_NAMES(eng::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                "LowerLeft", "LowerCenter", "LowerRight")
