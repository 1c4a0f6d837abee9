#pragma once
// Drag and drop between bag slots: a floating copy of the slot follows the
// finger above the panel, and a drop on another slot moves the stack there
// or swaps the two stacks.
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIItemSlot.h"

class UIItemDragable : public eng::Component,
                       public eng::BeginDragHandler,
                       public eng::DragHandler,
                       public eng::EndDragHandler,
                       public eng::DropHandler {
 public:
  eng::Handle<eng::CanvasGroup> canvasGroup;
  eng::Handle<UIItemSlot> uIItemSlot;
  eng::TemplateRef cloneVisualToDrag;
  eng::Handle<eng::RectTransform> canvasRectTransform;
  eng::Handle<eng::RectTransform> originalRectTransform;
  eng::Handle<UIItemSlot> clone;

  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;
  void OnDrop(eng::PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<UIItemDragable>& f) {
    f.Field("canvasGroup", &UIItemDragable::canvasGroup)
        .Field("uIItemSlot", &UIItemDragable::uIItemSlot)
        .Field("cloneVisualToDrag", &UIItemDragable::cloneVisualToDrag)
        .Field("canvasRectTransform", &UIItemDragable::canvasRectTransform);
  }

 private:
  void DropClone();
};
