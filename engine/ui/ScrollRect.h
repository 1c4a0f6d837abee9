#pragma once
// A viewport over a larger content rectangle that the player drags (or the
// game moves through content's anchoredPosition). Clamped movement keeps
// the content covering the viewport; content smaller than the viewport
// sits at its top-left. normalizedPosition is 0 at the left/top edge and 1
// at the right/bottom edge (UI y grows downwards).
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Fields.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class RectTransform;

enum class ScrollMovement { Clamped, Unrestricted };

class ScrollRect : public UiComponent,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler,
                   public LayoutController {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // the object's own rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Clamped;
  float scrollSensitivity = 20;
  Event<Vec2> onValueChanged;

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  // Moves the content (clamped when movement is clamped).
  void SetContentPosition(Vec2 anchoredPosition);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void ApplyLayout() override;
  LayoutController* layoutController() override { return this; }

  static void Reflect(FieldList<ScrollRect>& f);

 private:
  RectTransform* View() const;
  // How far the content may move from where it is: [lo, hi] per axis.
  void Slack(Vec2& lo, Vec2& hi);
  void Clamp();
  bool dragging_ = false;
  Vec2 dragStartPointer_{0, 0};
  Vec2 dragStartContent_{0, 0};
  Vec2 lastNotified_{-1, -1};
};

}  // namespace eng

DINO_ENUM_NAMES(eng::ScrollMovement, "Clamped", "Unrestricted")
