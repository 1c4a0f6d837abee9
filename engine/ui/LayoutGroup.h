#pragma once
// Layout groups place their active children (those without ignoreLayout)
// in a row, a column or a grid, and report the size they need
// (preferredSize) to fitters, to parent groups and to game code. Children
// are pinned to the group's top-left corner; their pivots are kept.
#include <memory>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class LayoutElement;
class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Reflect(FieldList<Padding>& f) {
    f.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
  }
};

class LayoutGroup : public UiComponent, public LayoutController {
 public:
  unsigned uiRoles() const override { return kLayoutGroup; }
  LayoutController* layoutController() override { return this; }
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The size the group needs for its children, in canvas units.
  virtual Vec2 preferredSize() const = 0;
  std::vector<RectTransform*> layoutChildren() const { return LayoutKids(); }

  // While the UI applies one object's fitters and then its group, the
  // group's children stay as they are: the fitter measuring the group and
  // the group placing them share one look at a long list's children. The UI
  // opens such a span with a fresh number and closes it with 0.
  static void SetLayoutSpan(unsigned span) { span_ = span; }

 protected:
  const std::vector<RectTransform*>& LayoutKids() const;
  // Places a child's rectangle at (x, y) from the group's top-left corner.
  void Place(RectTransform* child, Vec2 topLeft, Vec2 size) const;

 private:
  static inline unsigned span_ = 0;
  mutable unsigned kidsSpan_ = 0;
  mutable std::vector<RectTransform*> kids_;
  // What the last full look found, so that a later frame only checks that
  // nothing it rests on has changed: the children, whether each is active,
  // the UI's structure epoch, and the switches of the children's layout
  // elements.
  bool KidsStillHold() const;
  mutable bool kidsKnown_ = false;
  mutable unsigned kidsEpoch_ = 0;
  mutable std::vector<Transform*> kidsSeen_;
  mutable std::vector<bool> kidsActive_;
  struct ElementSeen {
    const LayoutElement* element;
    std::shared_ptr<LifeFlag> life;  // read before the element
    bool enabled, ignore;
  };
  mutable std::vector<ElementSeen> elementsSeen_;
};

// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  Vec2 preferredSize() const override;
  void ApplyLayout() override;

  static void Reflect(FieldList<LinearLayoutGroup>& f);

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}

 private:
  int axis_;  // 0 row, 1 column
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
  static void Reflect(FieldList<HorizontalLayoutGroup>& f) { f.Inherit<LinearLayoutGroup>(); }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
  static void Reflect(FieldList<VerticalLayoutGroup>& f) { f.Inherit<LinearLayoutGroup>(); }
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  int columns() const;
  Vec2 preferredSize() const override;
  void ApplyLayout() override;

  static void Reflect(FieldList<GridLayoutGroup>& f);

 private:
  int ColumnsFor(int cells) const;
  Vec2 PreferredFor(int cells, int cols) const;
};

}  // namespace eng

DINO_ENUM_NAMES(eng::GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")
