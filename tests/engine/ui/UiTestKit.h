/*
 * Adds canvases, rects and clickable buttons to a test's World, and sends taps straight to its
 * UiSystem. MakeButton builds on MakeRect, which takes its layout from a Place.
 */
#pragma once
// Builds small UI trees in code for the UI tests.
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng::uitest {

// Defaults to 100 by 100 in the middle of the parent. Size is added to the span between the
// anchors, so {0, 0} to {1, 1} with size {0, 0} fills the parent. Tests fill the fields by
// position, so their order matters.
struct Place {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 size{100, 100};
  Vec2 pos{0, 0};
  Vec2 pivot{0.5f, 0.5f};
};

inline GameObject* MakeCanvas(World& w, const std::string& name = "Canvas", int order = 0) {
  GameObject* go = w.CreateGameObject(name);
  go->AddComponent<Canvas>()->sortingOrder = order;
  return go;
}

inline GameObject* MakeRect(World& w, GameObject* parent, const std::string& name, const Place& p = {}) {
  GameObject* go = w.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = p.anchorMin;
  rt->anchorMax = p.anchorMax;
  rt->sizeDelta = p.size;
  rt->anchoredPosition = p.pos;
  rt->pivot = p.pivot;
  return go;
}

// An image that catches the pointer, with a button that counts clicks.
inline Button* MakeButton(World& w, GameObject* parent, const std::string& name, const Place& p, int* clicks) {
  GameObject* go = MakeRect(w, parent, name, p);
  go->AddComponent<Image>();
  auto* b = go->AddComponent<Button>();
  // The counter is held by pointer and must outlive the button's clicks; null leaves the button
  // uncounted.
  if (clicks) b->onClick.Subscribe([clicks] { ++*clicks; });
  return b;
}

inline void Tap(UiSystem& ui, Vec2 at, UiPointerId id = 0) {
  ui.PointerDown(id, at);
  ui.PointerUp(id, at);
}

}  // namespace eng::uitest
