#pragma once
// The rectangle of a UI object, placed inside its parent's rectangle by
// anchors, pivot, size delta and anchored position (see UiTypes.h for the
// axes). It sits beside the object's Transform and uses the object's
// hierarchy; scale and rotation are the Transform's local scale (x, y) and
// rotation about z, so tweens of either move UI objects too.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Canvas;

class RectTransform : public UiComponent {
 public:
  unsigned uiRoles() const override { return kRect; }
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  Vec2 scale() const;
  void SetScale(Vec2 s);
  float rotation() const;  // degrees
  void SetRotation(float degrees);

  RectTransform* parentRect() const;
  // The top-most canvas above (or on) this object; null outside any canvas.
  Canvas* rootCanvas() const;
  bool isCanvasRoot() const;

  // In own local space: the origin is the pivot.
  UiRect rect() const;
  Vec2 size() const { return rect().size(); }
  UiMatrix localToScreen() const;
  UiQuad screenQuad() const;
  UiRect screenRect() const { return QuadBounds(screenQuad()); }
  Vec2 screenPosition() const;  // the pivot on screen
  // Moves the pivot to a screen point (changes anchoredPosition only).
  void SetScreenPosition(Vec2 screen);
  bool ContainsScreenPoint(Vec2 screen) const;
  // A screen point in this rectangle's local space (origin at the pivot);
  // false when the object is on no visible canvas.
  bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;

  // Re-parents the object. With worldPositionStays the pivot keeps its place
  // on screen (and the Transform keeps its world scale and rotation).
  void SetParent(RectTransform* parent, bool worldPositionStays = true);
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The placement maths, shared with the UI walk.
  static UiRect LocalRect(const RectTransform& rt, const UiRect& parentRect) {
    const Vec2 pmin = parentRect.min(), psize = parentRect.size();
    const Vec2 refMin = pmin + rt.anchorMin * psize;
    const Vec2 refMax = pmin + rt.anchorMax * psize;
    const Vec2 size = (refMax - refMin) + rt.sizeDelta;
    return {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
  }
  static UiMatrix LocalToParent(const RectTransform& rt, const UiRect& parentRect);
  // Where the pivot sits in the parent's space.
  static Vec2 PivotInParent(const RectTransform& rt, const UiRect& parentRect) {
    const Vec2 pmin = parentRect.min(), psize = parentRect.size();
    const Vec2 refMin = pmin + rt.anchorMin * psize;
    const Vec2 refMax = pmin + rt.anchorMax * psize;
    return refMin + (refMax - refMin) * rt.pivot + rt.anchoredPosition;
  }
  // Neither turned nor scaled, as most widgets are: the map into the parent
  // is the shift to the pivot alone.
  static bool Unturned(const RectTransform& rt) {
    const Transform& t = rt.transform();
    const Quat q = t.localRotation();
    const Vec3 s = t.localScale();
    return q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0 && s.x == 1 && s.y == 1;
  }
  // LocalRect and the pivot for an unturned widget; false for any other.
  static bool PlainPlacement(const RectTransform& rt, const UiRect& parentRect, UiRect& local, Vec2& pivot) {
    if (!Unturned(rt)) return false;
    local = LocalRect(rt, parentRect);
    pivot = PivotInParent(rt, parentRect);
    return true;
  }

  void OnEnable() override { NoteStructureChange(); }
  void OnDisable() override { NoteStructureChange(); }
  void OnDestroy() override { NoteStructureChange(); }

  static void Reflect(FieldList<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
  }

 private:
  friend class Canvas;
  friend class UiSystem;
  // Kept by the UI for objects below a mask: how far the subtree drew past
  // the object's own screen bounds at its last full walk (left, top, right,
  // bottom); the layout pass that found it beside the clip and left its
  // inside alone, and its bounds then.
  float overhang_[4] = {0, 0, 0, 0};
  bool overhangKnown_ = false;
  unsigned overhangEpoch_ = 0;  // structureEpoch() when measured
  bool ReachKnown() const { return overhangKnown_ && overhangEpoch_ == structureEpoch(); }
  unsigned skippedIn_ = 0;
  UiRect skippedBox_;
  // Its children that pass left out whole (by index, with their reach).
  struct LeftOut {
    size_t index;
    UiRect reach;
  };
  std::vector<LeftOut> leftOut_;
  unsigned leftOutIn_ = 0;
  friend const UiPartsSeen& UiPartsOf(RectTransform& rt);
  UiPartsSeen partsSeen_;
  // Its children's rectangles, for the children and the epoch seen then.
  friend void UiNoteKidRects(RectTransform& rt);
  friend RectTransform* UiKidRect(const RectTransform& rt, size_t i, Transform* kid);
  std::vector<Transform*> kidsSeen_;
  std::vector<RectTransform*> kidRects_;
  unsigned kidsEpoch_ = 0;
  UiRect ParentRectOrEmpty() const;
  Canvas* ownCanvas() const { return canvas_.get(); }
  // Looked up again only when the parent changes (or had no rectangle).
  mutable Transform* parentSeen_ = nullptr;
  mutable Handle<RectTransform> parentRect_;
  Handle<Canvas> canvas_;  // set by a canvas on this object
};

// The platform helper game code calls by this name.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint, Vec2& localPoint);

}  // namespace eng
