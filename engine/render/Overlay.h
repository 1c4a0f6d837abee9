#pragma once
// Screen overlays: the UI and developer readouts draw here after the 3D
// scene, onto Dear ImGui draw lists. Coordinates are screen points with the
// origin at the top-left corner (ImGui's convention); screenSize is the
// window size in points, so high-DPI scaling is the backend's business.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/runtime/Math.h"

struct ImDrawList;

namespace eng {

using OverlayFn = std::function<void(ImDrawList* drawList, Vec2 screenSize)>;
using OverlayId = std::uint64_t;

// An ordered list of overlay callbacks. Lower order draws first (further
// back); equal orders draw in the order they were added.
class OverlayList {
 public:
  OverlayId Add(OverlayFn fn, int order = 0);
  void Remove(OverlayId id);
  // Calls every overlay once. An overlay may add or remove overlays while it
  // runs; the change shows from the next call on.
  void Draw(ImDrawList* drawList, Vec2 screenSize) const;
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    OverlayId id;
    int order;
    OverlayFn fn;
  };
  std::vector<Entry> entries_;
  OverlayId nextId_ = 0;
};

}  // namespace eng
