/*
 * Routes pointer, scroll, text and key input to handler components on UI objects, and remembers
 * what each pointer hovers, presses and drags. A pointer event updates that pointer's
 * PointerState, is hit-tested against the nodes from Walk, and goes to the nearest object upwards
 * with a fitting handler. PointerDown records the press and drag targets, ProcessMove may turn the
 * press into a drag, and Release sends the closing events and clears the press. Text and keys skip
 * the hit test and go to the selected object, which a press changes.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace eng {

namespace {

// The nearest object from `from` upwards with a live handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    // Dead or disabled components are passed over, so an event can go on to a handler further up.
    for (auto& c : go->components())
      if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
  }
  return nullptr;
}

// Calls every live handler of kind H on `go`; true when there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
  if (!go || !go->activeInHierarchy()) return false;
  // Handlers may add or destroy components while we call them.
  std::vector<Handle<Component>> list;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
  bool any = false;
  // Each handle is resolved again just before its call: a component destroyed or disabled by an
  // earlier handler is skipped, and one added meanwhile is not called.
  for (auto& h : list)
    if (Component* c = h.get(); c && c->isActiveAndEnabled()) {
      call(*dynamic_cast<H*>(c));
      any = true;
    }
  return any;
}

// The root counts as under itself. A null root gives false, so a raycast without lookThrough
// filters nothing out.
bool IsUnder(const GameObject* go, const GameObject* root) {
  if (!root) return false;
  for (const Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// Runs from the hit object up to its root. Handles are kept because the chain outlives the call in
// PointerState, and its objects may be destroyed before the next hover update.
std::vector<Handle<GameObject>> ChainFrom(GameObject* hit) {
  std::vector<Handle<GameObject>> chain;
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
  return chain;
}

bool ChainHas(const std::vector<Handle<GameObject>>& chain, const GameObject* go) {
  for (auto& h : chain)
    if (h.get() == go) return true;
  return false;
}

}  // namespace

UiQuad UiNode::quad() const {
  // Corners go round the rectangle: x 10, y 20, width 100, height 50 gives (10,20), (110,20),
  // (110,70), (10,70), each then taken to the screen.
  return {ToScreen({local.x, local.y}), ToScreen({local.x + local.width, local.y}),
          ToScreen({local.x + local.width, local.y + local.height}), ToScreen({local.x, local.y + local.height})};
}

UiSystem::UiSystem(World& world) : world_(world), renderer_(world.Service<Renderer>()) {
  // The callback holds this, so the destructor has to remove the overlay.
  overlay_ = renderer_.AddOverlay([this](ImDrawList* dl, Vec2 size) { Draw(dl, size); }, 100);
}

UiSystem::~UiSystem() {
  // Looked up again because the renderer may no longer be there when the world is torn down.
  if (Renderer* r = world_.FindService<Renderer>()) r->RemoveOverlay(overlay_);
}

UiSystem& UiSystem::Get() { return World::Current().Service<UiSystem>(); }

bool UiSystem::Project(Vec3 world, Vec2& screen) const {
  if (projector_) return projector_(world, screen);
  Camera* cam = Camera::MainOf(world_);
  if (!cam) return false;
  Vec3 s = cam->WorldToScreenPoint(world);
  // Written as !(z > 0) so that NaN is refused along with zero and negative depths. On failure
  // screen is left as it was.
  if (!(s.z > 0) || !std::isfinite(s.x) || !std::isfinite(s.y)) return false;
  screen = {s.x, s.y};
  return true;
}

Vec2 UiSystem::screenSize() const { return renderer_.screenSize(); }

void UiSystem::SetScreenSize(Vec2 size) {
  if (size != renderer_.screenSize()) renderer_.SetScreenSize(size);
}

// ---- canvases, layout, walk ------------------------------------------------

void UiSystem::RegisterCanvas(Canvas* c) {
  for (auto& h : canvases_)
    if (h.get() == c) return;
  canvases_.emplace_back(c);
}

void UiSystem::UnregisterCanvas(Canvas* c) {
  // Also sweeps out handles whose canvas is already gone.
  std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h || h.get() == c; });
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> out;
  for (auto& h : canvases_)
    if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // The stable sort keeps canvases with equal sortingOrder in the order they were registered.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// ---- hit tests ------------------------------------------------------------

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 screen, const GameObject* lookThrough) {
  std::vector<GameObject*> hits;
  const auto& nodes = Walk();
  // Goes backwards so that the last node walked comes first; Raycast takes the front of the list
  // as the topmost hit.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const UiNode& n = *it;
    if (!n.blocksRaycasts || !n.Visible(screen)) continue;
    // Drops the looked-through object with everything below it, so a drag ghost under the pointer
    // does not hide the target.
    if (!n.raycastTarget || IsUnder(n.object, lookThrough)) continue;
    if (n.local.empty() || !QuadContains(n.quad(), screen)) continue;
    hits.push_back(n.object);
  }
  return hits;
}

GameObject* UiSystem::Raycast(Vec2 screen, const GameObject* lookThrough) {
  auto hits = RaycastAll(screen, lookThrough);
  return hits.empty() ? nullptr : hits.front();
}

// ---- pointers -------------------------------------------------------------

const PointerEventData* UiSystem::pointer(UiPointerId id) const {
  // The returned pointer goes stale once the entry is erased, as PointerUp does for a finger and
  // PointerCancel for any pointer.
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// Only the difference between the two chains is told. Moving from Panel/A to Panel/B sends exit to
// A and enter to B, while Panel hears nothing. The new chain is stored before any handler runs,
// and the loops use local copies, so a handler that changes the hover does not disturb them.
void UiSystem::UpdateHover(PointerState& s, GameObject* hit) {
  auto next = ChainFrom(hit);
  auto old = s.hovered;
  s.hovered = next;
  s.data.pointerEnter = hit;
  for (auto& h : old)
    if (GameObject* go = h.get(); go && !ChainHas(next, go))
      Execute<PointerExitHandler>(go, [&](PointerExitHandler& x) { x.OnPointerExit(s.data); });
  // Enters run from the root inwards, the reverse of the exits above.
  for (auto it = next.rbegin(); it != next.rend(); ++it)
    if (GameObject* go = it->get(); go && !ChainHas(old, go))
      Execute<PointerEnterHandler>(go, [&](PointerEnterHandler& x) { x.OnPointerEnter(s.data); });
}

void UiSystem::PointerDown(UiPointerId id, Vec2 position, int button) {
  PointerState& s = pointers_[id];
  if (s.data.pressed) Release(s, true);  // a lost release: never leave a press hanging
  PointerEventData& e = s.data;
  e.pointerId = id;
  e.button = button;
  // Taken before position is overwritten, or it would be zero.
  e.delta = position - e.position;
  e.position = position;
  e.pressPosition = position;
  e.used = false;
  e.dragGhost = nullptr;
  GameObject* hit = Raycast(position);
  e.pointerCurrentRaycast = hit;
  UpdateHover(s, hit);

  // Focus follows the press: the nearest interactable selectable, or none.
  GameObject* focus = nullptr;
  for (Transform* t = hit ? &hit->transform() : nullptr; t && !focus; t = t->parent())
    for (Selectable* sel : t->gameObject()->GetComponents<Selectable>())
      if (sel->IsInteractable()) focus = t->gameObject();
  // Done before the down handlers run, so they already see the new selection. A press on nothing
  // selectable clears it.
  SetSelected(focus);

  GameObject* down = FindHandler<PointerDownHandler>(hit);
  if (down) Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  // Release sends a click only if this object is also the nearest click handler under the pointer
  // at that time.
  e.pointerPress = down ? down : FindHandler<PointerClickHandler>(hit);
  e.rawPointerPress = hit;
  e.pointerDrag = FindHandler<DragHandler>(hit);
  e.pressed = true;
  e.dragging = false;
  e.eligibleForClick = true;
}

void UiSystem::ProcessMove(PointerState& s) {
  PointerEventData& e = s.data;
  GameObject* hit = Raycast(e.position, e.dragging ? e.dragGhost.get() : nullptr);
  e.pointerCurrentRaycast = hit;
  UpdateHover(s, hit);
  if (!e.pressed || !e.pointerDrag) return;
  // Measured from the press point, so small moves add up. With a threshold of 10 and a press at
  // (100,100), (103,104) is 5 away and does nothing; (106,108) is 10 away and starts the drag.
  if (!e.dragging && glm::length(e.position - e.pressPosition) >= dragThreshold) {
    Execute<BeginDragHandler>(e.pointerDrag.get(), [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
    if (e.pointerPress && e.pointerPress != e.pointerDrag) {
      // The drag belongs to someone else (a list under a button): no click.
      Execute<PointerUpHandler>(e.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
      e.eligibleForClick = false;
      e.pointerPress = nullptr;
      e.rawPointerPress = nullptr;
    }
  }
  // The target is checked again because OnBeginDrag may have destroyed it. The move that starts a
  // drag also sends its first OnDrag.
  if (e.dragging && e.pointerDrag) Execute<DragHandler>(e.pointerDrag.get(), [&](DragHandler& h) { h.OnDrag(e); });
}

void UiSystem::PointerMove(UiPointerId id, Vec2 position) {
  PointerState& s = pointers_[id];
  s.data.pointerId = id;
  s.data.delta = position - s.data.position;
  s.data.position = position;
  if (!s.data.pressed && id != kUiMousePointer) {
    pointers_.erase(id);  // a finger that is not down has nothing to hover
    return;
  }
  ProcessMove(s);
}

// The order is up, click, drop, end of drag, and the state is cleared last so that every handler
// still sees it. A cancelled release still sends up and end of drag, letting handlers leave their
// pressed or dragging state, but never a click or drop.
void UiSystem::Release(PointerState& s, bool cancelled) {
  PointerEventData& e = s.data;
  GameObject* hit = Raycast(e.position, e.dragging ? e.dragGhost.get() : nullptr);
  e.pointerCurrentRaycast = hit;
  if (e.pointerPress) Execute<PointerUpHandler>(e.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  if (!cancelled) {
    GameObject* clickTarget = FindHandler<PointerClickHandler>(hit);
    // Pressing a button, sliding off and releasing elsewhere gives no click, since the target
    // under the pointer differs.
    if (e.eligibleForClick && e.pointerPress && e.pointerPress.get() == clickTarget) {
      Execute<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
      ++clickSerial_;
      lastClicked_ = clickTarget;
    }
  }
  if (e.dragging) {
    if (!cancelled) {
      // The drop comes before OnEndDrag, so the dragged object's handler runs after the target has
      // had its turn.
      if (GameObject* drop = FindHandler<DropHandler>(hit)) {
        Execute<DropHandler>(drop, [&](DropHandler& h) { h.OnDrop(e); });
        ++dropSerial_;
        lastDrop_ = drop;
      }
    }
    if (e.pointerDrag) Execute<EndDragHandler>(e.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
  }
  e.pressed = false;
  e.dragging = false;
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
  e.dragGhost = nullptr;
}

void UiSystem::PointerUp(UiPointerId id, Vec2 position) {
  auto it = pointers_.find(id);
  // A release without a press is ignored, so a repeated PointerUp does nothing.
  if (it == pointers_.end() || !it->second.data.pressed) return;
  PointerState& s = it->second;
  // A release at a new place counts as a move first: a press followed directly by a distant
  // release can still start a drag and drop.
  if (position != s.data.position) {
    s.data.delta = position - s.data.position;
    s.data.position = position;
    ProcessMove(s);
  }
  Release(s, false);
  if (id != kUiMousePointer) {
    UpdateHover(s, nullptr);  // a lifted finger hovers nothing
    pointers_.erase(id);
  }
}

void UiSystem::PointerCancel(UiPointerId id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Release needs the entry alive, and the hover exits need its chain, so erasing comes last.
  if (it->second.data.pressed) Release(it->second, true);
  UpdateHover(it->second, nullptr);
  pointers_.erase(it);
}

void UiSystem::Scroll(Vec2 position, Vec2 delta) {
  // A temporary event is used, so scrolling changes no pointer's press or hover.
  PointerEventData e;
  e.position = position;
  e.scrollDelta = delta;
  GameObject* hit = Raycast(position);
  e.pointerCurrentRaycast = hit;
  if (GameObject* target = FindHandler<ScrollHandler>(hit))
    Execute<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(e); });
}

// ---- focus and keys -------------------------------------------------------

void UiSystem::SetSelected(GameObject* go) {
  if (selected_.get() == go) return;
  Handle<GameObject> old = selected_;
  // Set before the callbacks, so OnDeselect sees the new selection and a nested call with the same
  // object returns at once.
  selected_ = go;
  if (GameObject* o = old.get())
    for (Selectable* s : o->GetComponents<Selectable>()) s->OnDeselect();
  if (go)
    for (Selectable* s : go->GetComponents<Selectable>()) s->OnSelect();
}

void UiSystem::TextInput(const std::string& utf8) {
  // With nothing selected, Execute gets null and the text is dropped.
  Execute<TextInputHandler>(selected_.get(), [&](TextInputHandler& h) { h.OnTextInput(utf8); });
}

bool UiSystem::wantsTextInput() const {
  GameObject* go = selected_.get();
  InputField* f = go ? go->GetComponent<InputField>() : nullptr;
  return f && f->isFocused();
}

void UiSystem::KeyDown(UiKey key) {
  Execute<TextInputHandler>(selected_.get(), [&](TextInputHandler& h) { h.OnKey(key); });
}

}  // namespace eng
