#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace eng {

void ScrollRect::Reflect(FieldList<ScrollRect>& f) {
  f.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return UiRectOf(gameObject());
}

namespace {

// The content's bounds in the viewport's local space.
bool ContentBounds(RectTransform* content, RectTransform* view, UiRect& out) {
  UiMatrix toView = glm::inverse(view->localToScreen()) * content->localToScreen();
  UiRect r = content->rect();
  UiQuad q{UiApply(toView, {r.x, r.y}), UiApply(toView, {r.x + r.width, r.y}),
           UiApply(toView, {r.x + r.width, r.y + r.height}), UiApply(toView, {r.x, r.y + r.height})};
  out = QuadBounds(q);
  return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.width) && std::isfinite(out.height);
}

}  // namespace

void ScrollRect::Slack(Vec2& lo, Vec2& hi) {
  lo = hi = Vec2(0);
  RectTransform* c = content.get();
  RectTransform* v = View();
  UiRect cb;
  if (!c || !v || !ContentBounds(c, v, cb)) return;
  UiRect vb = v->rect();
  for (int a = 0; a < 2; ++a) {
    float cmin = cb.min()[a], cmax = cb.max()[a], vmin = vb.min()[a], vmax = vb.max()[a];
    if (cmax - cmin <= vmax - vmin) {
      lo[a] = hi[a] = vmin - cmin;  // small content sits at the start
    } else {
      lo[a] = vmax - cmax;  // may move back until its end reaches the view's end
      hi[a] = vmin - cmin;  // may move forward until its start reaches the view's start
    }
  }
}

void ScrollRect::Clamp() {
  RectTransform* c = content.get();
  if (!c || movementType != ScrollMovement::Clamped) return;
  Vec2 lo, hi;
  Slack(lo, hi);
  // Slack is in viewport units; content is normally the viewport's child.
  for (int a = 0; a < 2; ++a) c->anchoredPosition[a] += Mathf::Clamp(0.0f, lo[a], hi[a]);
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
  c->anchoredPosition = p;
  Clamp();
  Vec2 n = normalizedPosition();
  if (n != lastNotified_) {
    lastNotified_ = n;
    onValueChanged.Invoke(n);
  }
}

Vec2 ScrollRect::normalizedPosition() {
  Vec2 lo, hi, out(0);
  Slack(lo, hi);
  // At the start the content may still move back by the whole range.
  for (int a = 0; a < 2; ++a) {
    float range = (hi[a] - lo[a]);
    float moved = -lo[a];  // how far it has moved back from the start
    out[a] = range > 0 ? Mathf::Clamp01(1.0f - moved / range) : 0.0f;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 lo, hi;
  Slack(lo, hi);
  Vec2 pos = c->anchoredPosition;
  for (int a = 0; a < 2; ++a) {
    float range = hi[a] - lo[a];
    if (range <= 0) continue;
    // Offset from the start position (hi) to the wanted point.
    float want = -Mathf::Clamp01(p[a]) * range;
    pos[a] += hi[a] + want;
  }
  SetContentPosition(pos);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = View();
  if (e.button != 0 || !content || !v || !v->ScreenPointToLocalPoint(e.position, dragStartPointer_)) return;
  dragStartContent_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = View();
  Vec2 local;
  if (!dragging_ || !content || !v || !v->ScreenPointToLocalPoint(e.position, local)) return;
  Vec2 d = local - dragStartPointer_;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  SetContentPosition(dragStartContent_ + d);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  // A wheel turned up (positive y) shows what lies above.
  Vec2 d(horizontal ? -e.scrollDelta.x : 0, vertical ? e.scrollDelta.y : 0);
  if (!vertical && horizontal && e.scrollDelta.x == 0) d.x = e.scrollDelta.y;
  SetContentPosition(content->anchoredPosition + d * scrollSensitivity);
}

void ScrollRect::ApplyLayout() { Clamp(); }

}  // namespace eng
