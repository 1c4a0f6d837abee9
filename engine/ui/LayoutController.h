#pragma once
// Components that size or place UI objects (layout groups, fitters, lists).
// Before a canvas is drawn or hit-tested, UiSystem applies every active
// controller from the root down (parents before children; on one object,
// fitters first). Sizes a group needs are measured on demand from its
// children, so a parent always sees its children's current wishes.
namespace eng {

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void ApplyLayout() = 0;
};

}  // namespace eng
