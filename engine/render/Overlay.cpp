#include "engine/render/Overlay.h"

#include <algorithm>

namespace eng {

OverlayId OverlayList::Add(OverlayFn fn, int order) {
  OverlayId id = ++nextId_;
  // Insert after every entry of the same or lower order, so ties keep their order.
  auto at =
      std::upper_bound(entries_.begin(), entries_.end(), order, [](int o, const Entry& e) { return o < e.order; });
  entries_.insert(at, Entry{id, order, std::move(fn)});
  return id;
}

void OverlayList::Remove(OverlayId id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void OverlayList::Draw(ImDrawList* drawList, Vec2 screenSize) const {
  auto snapshot = entries_;  // overlays may change the list while drawing
  for (const auto& e : snapshot)
    if (e.fn) e.fn(drawList, screenSize);
}

}  // namespace eng
