/*
 * Places a UI rectangle on screen by following its chain of parents. A rectangle's size and pivot
 * come from its parent's rectangle, its anchors and its offsets, and the parent maps multiply from
 * the top down into one local-to-screen matrix. A root canvas ends the chain, supplying its own
 * size and screen mapping. Screen points go back through the inverse of that matrix, and moving to
 * a screen point solves the anchor formula backwards. Only the parent lookup is cached here.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiParts.h"

namespace eng {

Vec2 RectTransform::scale() const {
  Vec3 s = transform().localScale();
  return {s.x, s.y};
}

void RectTransform::SetScale(Vec2 s) { transform().SetLocalScale(Vec3(s.x, s.y, transform().localScale().z)); }

float RectTransform::rotation() const { return transform().localEulerAngles().z; }

void RectTransform::SetRotation(float degrees) {
  Vec3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles(Vec3(e.x, e.y, degrees));
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  if (!p) return nullptr;
  if (p != parentSeen_ || !parentRect_) {
    parentSeen_ = p;
    parentRect_ = UiRectOf(p->gameObject());
  }
  return parentRect_.get();
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk does not stop at the first canvas: later finds overwrite earlier ones, so a nested
  // canvas gives way to the one above it.
  for (const RectTransform* r = this; r; r = r->parentRect())
    if (Canvas* c = r->ownCanvas()) found = c;
  return found;
}

bool RectTransform::isCanvasRoot() const {
  Canvas* c = ownCanvas();
  return c && c->isRootCanvas();
}

UiMatrix RectTransform::LocalToParent(const RectTransform& rt, const UiRect& parentRect) {
  const Vec2 pivotPos = PivotInParent(rt, parentRect);
  if (Unturned(rt)) return UiTranslate(pivotPos);
  // Applied right to left: scale, then turn, then shift. Local space has its origin at the pivot,
  // so both scale and turn happen about the pivot.
  return UiTranslate(pivotPos) * UiRotate(rt.rotation()) * UiScale(rt.scale());
}

UiRect RectTransform::ParentRectOrEmpty() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : UiRect{};
}

UiRect RectTransform::rect() const {
  // A root canvas ignores its anchors and sizeDelta. With an 800 by 600 canvas and pivot 0.5, 0.5
  // this gives x -400, y -300, width 800, height 600.
  if (Canvas* c = ownCanvas(); c && c->isRootCanvas()) {
    Vec2 s = c->canvasSize();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
  return LocalRect(*this, ParentRectOrEmpty());
}

UiMatrix RectTransform::localToScreen() const {
  // From the top of the chain down, each rectangle once: the same products
  // as asking each parent in turn, without measuring the upper ones again
  // at every level.
  const RectTransform* chain[64];
  int depth = 0;
  const RectTransform* top = this;
  while (depth < 64) {
    chain[depth++] = top;
    if (Canvas* c = top->ownCanvas(); c && c->isRootCanvas()) break;
    RectTransform* p = top->parentRect();
    if (!p) break;
    top = p;
  }
  // A chain of exactly 64 also lands here. Each recursion starts one parent higher, so the loop
  // takes over again once fewer than 64 remain.
  if (depth == 64) {  // deeper than any real UI: the plain recursion
    const RectTransform* p = parentRect();
    return p ? p->localToScreen() * LocalToParent(*this, p->rect()) : LocalToParent(*this, UiRect{});
  }
  UiMatrix m;
  UiRect r;
  if (Canvas* c = top->ownCanvas(); c && c->isRootCanvas()) {
    m = c->canvasToScreen();
    r = top->rect();
  } else {
    r = top->rect();
    m = LocalToParent(*top, UiRect{});
  }
  // On entry to each step, m and r belong to the parent, chain[i + 1]. The matrix must be extended
  // before r is replaced, because LocalToParent measures against the parent's rectangle.
  for (int i = depth - 2; i >= 0; --i) {
    m = m * LocalToParent(*chain[i], r);
    r = LocalRect(*chain[i], r);
  }
  return m;
}

UiQuad RectTransform::screenQuad() const {
  UiMatrix m = localToScreen();
  UiRect r = rect();
  return {UiApply(m, {r.x, r.y}), UiApply(m, {r.x + r.width, r.y}), UiApply(m, {r.x + r.width, r.y + r.height}),
          UiApply(m, {r.x, r.y + r.height})};
}

Vec2 RectTransform::screenPosition() const { return UiApply(localToScreen(), {0, 0}); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  Canvas* c = rootCanvas();
  if (!c || !c->hasScreenMapping()) return false;
  UiMatrix m = localToScreen();
  // A zero scale along the chain flattens the map, which then has no inverse to take a screen
  // point back.
  if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
  local = UiApply(glm::inverse(m), screen);
  return std::isfinite(local.x) && std::isfinite(local.y);
}

void RectTransform::SetScreenPosition(Vec2 screen) {
  RectTransform* p = parentRect();
  if (!p || isCanvasRoot()) return;
  Vec2 inParent;
  if (!p->ScreenPointToLocalPoint(screen, inParent)) return;
  // anchoredPosition is measured from the anchor reference point.
  UiRect pr = p->rect();
  Vec2 refMin = pr.min() + anchorMin * pr.size();
  Vec2 refMax = pr.min() + anchorMax * pr.size();
  // PivotInParent solved for anchoredPosition. With a parent spanning -400 to 400, anchors 0 and 1
  // and pivot 0.25, the reference is -200, so a target of 120 stores 320.
  anchoredPosition = inParent - (refMin + (refMax - refMin) * pivot);
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
  // Both readings depend on the old parent chain, so they must be taken before the Transform
  // moves.
  Vec2 screen = screenPosition();
  bool hadScreen = rootCanvas() && rootCanvas()->hasScreenMapping();
  NoteStructureChange();
  transform().SetParent(parent ? &parent->transform() : nullptr, worldPositionStays);
  if (worldPositionStays && hadScreen) SetScreenPosition(screen);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  UiRect pr = ParentRectOrEmpty();
  int a = axis == 0 ? 0 : 1;
  float parentSpan = (anchorMax[a] - anchorMin[a]) * pr.size()[a];
  // For stretched anchors sizeDelta is the difference from the anchored span: anchors 0 and 1 in a
  // parent 300 wide with size 200 store -100.
  sizeDelta[a] = size - parentSpan;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint, Vec2& localPoint) {
  return rect && rect->ScreenPointToLocalPoint(screenPoint, localPoint);
}

}  // namespace eng
