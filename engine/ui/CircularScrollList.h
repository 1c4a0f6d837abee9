#pragma once
// A scrolling list that recycles a few boxes over many items. The boxes are
// the children of `content` (the list's own object when empty), placed
// along one axis `boxSpacing` apart around the centre. Scrolling moves them;
// a box that leaves one end comes back at the other showing another item,
// and only then its content is refreshed: every CircularListBox component
// on it hears the new item index, and so does onBoxRefresh. With loop on,
// items wrap around (item M follows item M-1); with it off the list stops
// at the first and last item and boxes beyond them are hidden.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Fields.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class RectTransform;

// Implemented by components on a box to fill it for an item.
class CircularListBox {
 public:
  virtual ~CircularListBox() = default;
  virtual void OnListItemChanged(int itemIndex) = 0;
};

enum class ListAxis { Vertical, Horizontal };

class CircularScrollList : public UiComponent,
                           public BeginDragHandler,
                           public DragHandler,
                           public EndDragHandler,
                           public LayoutController {
 public:
  ListAxis axis = ListAxis::Vertical;
  float boxSpacing = 100;
  // Number of items; negative means one item per box.
  int itemCount = -1;
  bool loop = true;
  Handle<RectTransform> content;
  Event<GameObject*, int> onBoxRefresh;

  int items() const;
  std::vector<GameObject*> boxes() const;
  // Scrolled distance in canvas units: item i sits at the centre at i x boxSpacing.
  float scrollOffset() const { return offset_; }
  void SetScrollOffset(float offset);
  void ScrollToItem(int index) { SetScrollOffset(index * boxSpacing); }
  // The item nearest the centre.
  int centeredItem() const;
  // The item a box shows, or -1 when it is hidden.
  int ItemOfBox(const GameObject* box) const;
  // Places the boxes and refreshes those whose item changed.
  void Refresh();

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void ApplyLayout() override { Refresh(); }
  LayoutController* layoutController() override { return this; }

  static void Reflect(FieldList<CircularScrollList>& f);

 private:
  RectTransform* Content() const;
  float ClampOffset(float offset) const;
  float offset_ = 0;
  bool dragging_ = false;
  Vec2 lastPointer_{0, 0};
  struct Shown {
    Handle<GameObject> box;
    int item;
  };
  std::vector<Shown> shown_;
};

}  // namespace eng

DINO_ENUM_NAMES(eng::ListAxis, "Vertical", "Horizontal")
