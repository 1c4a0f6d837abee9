/*
 * Maps one scroll offset to a position and an item for each box, so a few boxes can show many
 * items. Drags, ScrollToItem and layout passes all end in Refresh, which clamps the offset, places
 * the boxes, records what they show in shown_ and then notifies those with a new item. Comparing
 * with the previous shown_ is what keeps a box that merely moved from being filled again.
 */
#include "engine/ui/CircularScrollList.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace eng {

void CircularScrollList::Reflect(FieldList<CircularScrollList>& f) {
  f.Field("axis", &CircularScrollList::axis)
      .Field("boxSpacing", &CircularScrollList::boxSpacing)
      .Field("itemCount", &CircularScrollList::itemCount)
      .Field("loop", &CircularScrollList::loop)
      .Field("content", &CircularScrollList::content);
}

RectTransform* CircularScrollList::Content() const {
  if (RectTransform* c = content.get()) return c;
  return UiRectOf(gameObject());
}

std::vector<GameObject*> CircularScrollList::boxes() const {
  std::vector<GameObject*> out;
  RectTransform* c = Content();
  if (!c) return out;
  // Child order gives each box its slot number in Refresh. There is no activeSelf test, since
  // Refresh itself switches boxes off and on.
  for (Transform* t : c->transform().children())
    if (t->gameObject()->IsAlive() && UiRectOf(t->gameObject())) out.push_back(t->gameObject());
  return out;
}

int CircularScrollList::items() const { return itemCount < 0 ? static_cast<int>(boxes().size()) : itemCount; }

float CircularScrollList::ClampOffset(float offset) const {
  // A NaN or infinite request keeps the current offset, which would otherwise spoil every later
  // position.
  if (!std::isfinite(offset)) return offset_;
  int m = items();
  if (loop || m <= 0) return offset;
  // Ten items 100 apart allow 0 to 900, so the first and last can both reach the centre.
  return Mathf::Clamp(offset, 0.0f, (m - 1) * boxSpacing);
}

void CircularScrollList::SetScrollOffset(float offset) {
  offset_ = ClampOffset(offset);
  Refresh();
}

int CircularScrollList::centeredItem() const {
  int m = items();
  if (m <= 0 || boxSpacing <= 0) return -1;
  int i = static_cast<int>(std::floor(offset_ / boxSpacing + 0.5f));
  // The remainder of a negative number is negative in C++, so m is added before the second one:
  // with 10 items, -1 becomes 9.
  return loop ? ((i % m) + m) % m : Mathf::Clamp(i, 0, m - 1);
}

int CircularScrollList::ItemOfBox(const GameObject* box) const {
  for (const Shown& s : shown_)
    if (s.box.get() == box) return s.item;
  return -1;
}

void CircularScrollList::Refresh() {
  std::vector<GameObject*> list = boxes();
  const int n = static_cast<int>(list.size());
  const int m = items();
  if (n == 0 || boxSpacing <= 0) return;
  offset_ = ClampOffset(offset_);
  const float period = n * boxSpacing;
  const int a = axis == ListAxis::Vertical ? 1 : 0;
  std::vector<Shown> next;
  std::vector<std::pair<GameObject*, int>> changed;
  for (int k = 0; k < n; ++k) {
    GameObject* box = list[k];
    float raw = k * boxSpacing - offset_;
    // Counts how many whole periods the box has left the centred window. With 5 boxes 100 apart
    // and offset 300, box 0 has raw -300 and lap -1, so it lands at 200 and takes item 0 + 5 = 5.
    float lap = std::floor((raw + period * 0.5f) / period);
    float at = raw - lap * period;
    int item = k - static_cast<int>(lap) * n;
    if (m <= 0) {
      item = -1;
    } else if (loop) {
      item = ((item % m) + m) % m;
    } else if (item < 0 || item >= m) {
      item = -1;
    }
    RectTransform* rt = UiRectOf(box);
    rt->anchorMin = rt->anchorMax = Vec2(0.5f);
    Vec2 p(0);
    p[a] = at;
    rt->anchoredPosition = p;
    if (box->activeSelf() != (item >= 0)) box->SetActive(item >= 0);
    int before = ItemOfBox(box);
    bool known = false;
    for (const Shown& s : shown_) known = known || s.box.get() == box;
    next.push_back({box, item});
    if (item >= 0 && (!known || before != item)) changed.emplace_back(box, item);
  }
  // Stored before the hooks run, so ItemOfBox already gives them the new items.
  shown_ = std::move(next);
  // Refresh after placing everything: a hook may look at the whole list.
  for (auto& [box, item] : changed) {
    // A hook may destroy the box, so the handle is tested again before each further call.
    Handle<GameObject> h(box);
    for (CircularListBox* b : box->GetComponents<CircularListBox>())
      if (h) b->OnListItemChanged(item);
    if (h) onBoxRefresh.Invoke(box, item);
  }
}

void CircularScrollList::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = Content();
  dragging_ = e.button == 0 && c && c->ScreenPointToLocalPoint(e.position, lastPointer_);
}

void CircularScrollList::OnDrag(PointerEventData& e) {
  RectTransform* c = Content();
  Vec2 local;
  if (!dragging_ || !c || !c->ScreenPointToLocalPoint(e.position, local)) return;
  int a = axis == ListAxis::Vertical ? 1 : 0;
  // Dragging the boxes up (towards smaller y) brings later items in.
  SetScrollOffset(offset_ - (local[a] - lastPointer_[a]));
  // Moves on even when the clamp held the offset, so dragging back from beyond an end scrolls at
  // once.
  lastPointer_ = local;
}

void CircularScrollList::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace eng
