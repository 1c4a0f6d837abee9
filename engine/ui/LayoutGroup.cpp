/*
 * Measures UI objects and writes positions and sizes into their rectangles. A group first gathers
 * the children that take part, then asks each for its preferred size; a child that is itself a
 * group measures its own children in turn, so sizes come up from the leaves. Placing then works
 * down from the group's current rectangle, which is why a fitter on the same object has to run
 * before the group. The gathered child list is cached in each group and reused while the facts
 * behind it stay the same.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace eng {

namespace {

// The enabled layout element, group and graphics of an object, in one pass.
struct LayoutParts {
  LayoutElement* element = nullptr;
  LayoutGroup* group = nullptr;
  Graphic* graphics[4] = {};
  int graphicCount = 0;
};

LayoutParts PartsOf(const GameObject* go) {
  LayoutParts p;
  for (auto& c : go->components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    const UiTypeFacts& f = UiFactsOf(*c);
    if (!f.ui) continue;
    UiComponent* u = UiCast(c.get(), f);
    unsigned roles = f.roles;
    // The first enabled element and the first enabled group win; later ones are ignored, as are
    // graphics after the fourth.
    if ((roles & UiComponent::kLayoutElement) && !p.element) p.element = static_cast<LayoutElement*>(u);
    if ((roles & UiComponent::kLayoutGroup) && !p.group) p.group = static_cast<LayoutGroup*>(u);
    if ((roles & UiComponent::kGraphic) && p.graphicCount < 4) p.graphics[p.graphicCount++] = static_cast<Graphic*>(u);
  }
  return p;
}

}  // namespace

// A disabled layout element cannot take its object out of layout, because PartsOf skips disabled
// components.
bool InLayout(const RectTransform& rt) {
  if (!rt.gameObject()->activeInHierarchy()) return false;
  LayoutElement* e = PartsOf(rt.gameObject()).element;
  return !(e && e->ignoreLayout);
}

Vec2 PreferredLayoutSize(const RectTransform& rt, float widthLimit) {
  LayoutParts parts = PartsOf(rt.gameObject());
  // Negative marks an axis nobody has answered yet. Each axis is settled separately: if a graphic
  // reports 80 by -1 and the current height is 30, the result is 80 by 30.
  Vec2 out(-1);
  if (parts.group) out = parts.group->preferredSize();
  for (int i = 0; i < parts.graphicCount && (out.x < 0 || out.y < 0); ++i) {
    Vec2 p = parts.graphics[i]->PreferredSize(widthLimit);
    if (out.x < 0 && p.x >= 0) out.x = p.x;
    if (out.y < 0 && p.y >= 0) out.y = p.y;
  }
  if (out.x < 0 || out.y < 0) {
    Vec2 now = rt.rect().size();
    if (out.x < 0) out.x = now.x;
    if (out.y < 0) out.y = now.y;
  }
  // Comes last so that it overrides whatever was measured, one axis at a time.
  if (LayoutElement* e = parts.element) {
    if (e->preferredWidth >= 0) out.x = e->preferredWidth;
    if (e->preferredHeight >= 0) out.y = e->preferredHeight;
  }
  return out;
}

bool LayoutGroup::KidsStillHold() const {
  const std::vector<Transform*>& children = transform().children();
  // The child lists are compared in order, so a reorder also forces a new look. Equal lists also
  // guarantee that kidsActive_ has an entry for each index below.
  if (!kidsKnown_ || kidsEpoch_ != UiComponent::structureEpoch() || kidsSeen_ != children) return false;
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->gameObject()->activeInHierarchy() != kidsActive_[i]) return false;
  // The life flag is tested first because the element pointer may no longer be valid once its
  // component is gone.
  for (const ElementSeen& e : elementsSeen_)
    if (!e.life->alive || e.element->enabled() != e.enabled || e.element->ignoreLayout != e.ignore) return false;
  return true;
}

// Returns the group's own cached list, which the next full look rewrites in place; layoutChildren
// hands out a copy instead.
const std::vector<RectTransform*>& LayoutGroup::LayoutKids() const {
  if (span_ != 0 && kidsSpan_ == span_) return kids_;
  // Set before the check so that later calls in the same span return at once, whether or not the
  // list has to be rebuilt.
  kidsSpan_ = span_;
  // A list's group has hundreds of children, mostly the same from frame to
  // frame: what keeps them the same is checked, and only a change makes it
  // look at each one's components again.
  if (KidsStillHold()) return kids_;
  std::vector<RectTransform*>& out = kids_;
  out.clear();
  elementsSeen_.clear();
  RectTransform* self = UiRectOf(gameObject());
  if (self) UiNoteKidRects(*self);
  const std::vector<Transform*>& children = transform().children();
  kidsSeen_ = children;
  // Covers all children, not just those laid out, since waking an inactive child must be noticed
  // too.
  kidsActive_.assign(children.size(), false);
  kidsEpoch_ = UiComponent::structureEpoch();
  kidsKnown_ = true;
  for (size_t i = 0; i < children.size(); ++i) {
    PrefetchUiChild(children, i);
    const GameObject* go = children[i]->gameObject();
    if (!go->activeInHierarchy()) continue;
    // Recorded before the rectangle test, so an active child without one does not look like a
    // change on every check.
    kidsActive_[i] = true;
    RectTransform* rt = self ? UiKidRect(*self, i, children[i]) : UiRectOf(go);
    if (!rt) continue;
    const LayoutElement* element = nullptr;
    const UiPartsSeen& seen = UiPartsOf(*rt);
    if (seen.roles & UiComponent::kLayoutElement)
      for (const UiPartsSeen::Part& p : seen.parts)
        if ((p.roles & UiComponent::kLayoutElement) && p.alive()) {
          // The first enabled one decides; each one met is watched.
          auto* e = static_cast<const LayoutElement*>(p.ui);
          // Disabled elements and those after the deciding one are recorded too: switching one on,
          // or the first one off, can change which element decides.
          elementsSeen_.push_back({e, p.life, e->enabled(), e->ignoreLayout});
          if (!element && e->enabled()) element = e;
        }
    if (!(element && element->ignoreLayout)) out.push_back(rt);
  }
  return out;
}

// With both anchors on the same corner, sizeDelta is the full size and the position is the pivot's
// offset from that corner. A 100 by 40 child at (10, 20) with its pivot at (0.5, 0.5) gets the
// position (60, 40).
void LayoutGroup::Place(RectTransform* child, Vec2 topLeft, Vec2 size) const {
  child->anchorMin = child->anchorMax = Vec2(0, 0);
  child->sizeDelta = size;
  child->anchoredPosition = topLeft + child->pivot * size;
}

// ---- rows and columns ----------------------------------------------------

void LinearLayoutGroup::Reflect(FieldList<LinearLayoutGroup>& f) {
  f.Field<Padding>("padding", &LinearLayoutGroup::padding)
      .Field<TextAnchor>("childAlignment", &LinearLayoutGroup::childAlignment)
      .Field("spacing", &LinearLayoutGroup::spacing)
      .Field("controlChildWidth", &LinearLayoutGroup::controlChildWidth)
      .Field("controlChildHeight", &LinearLayoutGroup::controlChildHeight)
      .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}

// Adds sizes along the main axis and takes the largest across it. A row of widths 50, 30 and 20
// with spacing 5 needs 110 plus padding. No width limit is passed, so text is measured unwrapped.
Vec2 LinearLayoutGroup::preferredSize() const {
  const auto& kids = LayoutKids();
  const int a = axis_, b = 1 - axis_;
  Vec2 out(0);
  for (RectTransform* k : kids) {
    Vec2 p = PreferredLayoutSize(*k);
    out[a] += p[a];
    out[b] = std::max(out[b], p[b]);
  }
  // The count is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
  if (!kids.empty()) out[a] += spacing * (kids.size() - 1);
  out.x += padding.left + padding.right;
  out.y += padding.top + padding.bottom;
  return out;
}

void LinearLayoutGroup::ApplyLayout() {
  RectTransform* self = UiRectOf(gameObject());
  if (!self) return;
  const auto& kids = LayoutKids();
  if (kids.empty()) return;
  const int a = axis_, b = 1 - axis_;
  UiRect r = self->rect();
  Vec2 innerMin(r.x + padding.left, r.y + padding.top);
  Vec2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
  // Offsets are from the rect's top-left corner (where the children are anchored).
  Vec2 origin = innerMin - r.min();
  const bool controlMain = a == 0 ? controlChildWidth : controlChildHeight;
  const bool controlCross = a == 0 ? controlChildHeight : controlChildWidth;
  const bool expandMain = a == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = a == 0 ? childForceExpandHeight : childForceExpandWidth;

  std::vector<Vec2> sizes;
  float total = spacing * (kids.size() - 1);
  for (RectTransform* k : kids) {
    Vec2 s = k->rect().size();
    // Only a column that controls child width knows how wide its text may be, so only there is
    // height measured for wrapped lines.
    Vec2 p = PreferredLayoutSize(*k, a == 1 && controlCross ? inner.x : -1.0f);
    if (controlMain) s[a] = p[a];
    // A size the group does not control stays as the child has it; a controlled one fills the
    // inner space or takes the preferred size.
    if (controlCross) s[b] = expandCross ? inner[b] : p[b];
    sizes.push_back(s);
    total += s[a];
  }
  float extra = inner[a] - total;
  // Spare room is shared equally: 300 of space for three children totalling 240 adds 20 to each.
  // Nothing is left for alignment afterwards, hence the zero.
  if (controlMain && expandMain && extra > 0) {
    for (Vec2& s : sizes) s[a] += extra / kids.size();
    total = inner[a];
    extra = 0;
  }
  const float alignMain = a == 0 ? AnchorX(childAlignment) : AnchorY(childAlignment);
  const float alignCross = a == 0 ? AnchorY(childAlignment) : AnchorX(childAlignment);
  // When the children do not fit, they start at the padding edge and run over the far end,
  // whatever the alignment.
  float pos = origin[a] + std::max(0.0f, extra) * alignMain;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 topLeft;
    topLeft[a] = pos;
    // Not clamped, unlike the main axis: a child of 60 in a space of 40 with a factor of 0.5
    // starts 10 before the padding edge.
    topLeft[b] = origin[b] + (inner[b] - sizes[i][b]) * alignCross;
    Place(kids[i], topLeft, sizes[i]);
    pos += sizes[i][a] + spacing;
  }
}

// ---- grids ----------------------------------------------------------------

void GridLayoutGroup::Reflect(FieldList<GridLayoutGroup>& f) {
  f.Field<Padding>("padding", &GridLayoutGroup::padding)
      .Field<TextAnchor>("childAlignment", &GridLayoutGroup::childAlignment)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::columns() const { return ColumnsFor(static_cast<int>(LayoutKids().size())); }

// A long list is a grid of hundreds of cells: each pass counts them once.
int GridLayoutGroup::ColumnsFor(int n) const {
  // At least 1, because it is used as a divisor below.
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return count;
    case GridConstraint::FixedRowCount:
      // Rounds up so the rows are not exceeded: 7 cells in 3 rows need 3 columns.
      return std::max(1, (n + count - 1) / count);
    case GridConstraint::Flexible:
      break;
  }
  RectTransform* self = UiRectOf(gameObject());
  float width = self ? self->rect().width - padding.left - padding.right : 0;
  float step = cellSize.x + spacing.x;
  // The last column has no gap after it, so one spacing is added to the width first. For cells of
  // 100 with spacing 10, a width of 320 gives 330 / 110 = 3 columns.
  int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step)) : 1;
  return std::max(1, std::min(fit, std::max(1, n)));
}

Vec2 GridLayoutGroup::preferredSize() const {
  const int n = static_cast<int>(LayoutKids().size());
  return PreferredFor(n, ColumnsFor(n));
}

// Needs cols of at least 1, which ColumnsFor ensures. Rows round up, so 5 cells in 3 columns take
// 2 rows, and columns without a cell add no width. An empty grid needs only its padding.
Vec2 GridLayoutGroup::PreferredFor(int n, int cols) const {
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  int shownCols = std::min(cols, n);
  Vec2 out(shownCols * cellSize.x + std::max(0, shownCols - 1) * spacing.x,
           rows * cellSize.y + std::max(0, rows - 1) * spacing.y);
  out.x += padding.left + padding.right;
  out.y += padding.top + padding.bottom;
  return out;
}

void GridLayoutGroup::ApplyLayout() {
  RectTransform* self = UiRectOf(gameObject());
  if (!self) return;
  const auto& kids = LayoutKids();
  if (kids.empty()) return;
  UiRect r = self->rect();
  const int n = static_cast<int>(kids.size());
  const int cols = ColumnsFor(n);
  Vec2 need = PreferredFor(n, cols) - Vec2(padding.left + padding.right, padding.top + padding.bottom);
  Vec2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
  // Aligns the block of cells as a whole, so a short last row still starts at the first column. A
  // block larger than the space starts at the padding edge.
  Vec2 start(padding.left + std::max(0.0f, inner.x - need.x) * AnchorX(childAlignment),
             padding.top + std::max(0.0f, inner.y - need.y) * AnchorY(childAlignment));
  for (size_t i = 0; i < kids.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    Place(kids[i], start + Vec2(col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)), cellSize);
  }
}

// ---- fitter ---------------------------------------------------------------

void ContentSizeFitter::ApplyLayout() {
  RectTransform* self = UiRectOf(gameObject());
  if (!self || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
  // If the width is not fitted, text wraps at the current width and the height follows from that;
  // otherwise it is measured unwrapped.
  float limit = horizontalFit == FitMode::Unconstrained ? self->rect().width : -1.0f;
  // Both axes are measured before either is written, so setting the width cannot alter the height
  // used.
  Vec2 want = PreferredLayoutSize(*self, limit);
  if (horizontalFit == FitMode::PreferredSize) self->SetSizeWithCurrentAnchors(0, want.x);
  if (verticalFit == FitMode::PreferredSize) self->SetSizeWithCurrentAnchors(1, want.y);
}

}  // namespace eng
