/*
 * Turns the canvases of a world into a flat list of nodes, and uses that list both to draw the UI
 * and to find what lies under a pointer. Walk runs the layout, then visits each shown canvas from
 * parent to child, filling nodes_, graphics_ and selectables_ in drawing order. Draw reads the
 * list forwards and RaycastAll backwards, so the topmost object is hit first. Pointer calls keep
 * one state per pointer id between press, move and release, and pass events to the nearest handler
 * at or above the hit. Text and keys go to the selected object instead.
 */
#include "engine/ui/UiSystem.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

namespace {

// The nearest object from `from` upwards with a live handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* from) {
  // A null start gives null, so the result of a raycast that hit nothing can be passed straight
  // in.
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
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
  // The handles are checked again at each call, so a component destroyed or disabled by an earlier
  // handler is skipped.
  for (auto& h : list)
    if (Component* c = h.get(); c && c->isActiveAndEnabled()) {
      call(*dynamic_cast<H*>(c));
      any = true;
    }
  return any;
}

// An object counts as under itself. A null root contains nothing, so a raycast without
// `lookThrough` leaves nothing out.
bool IsUnder(const GameObject* go, const GameObject* root) {
  if (!root) return false;
  for (const Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// Runs from the hit object up to its root; empty when nothing was hit.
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

// Corners go round the rectangle: a local rect of 100 by 50 at the origin gives (0,0), (100,0),
// (100,50), (0,50), each then mapped to the screen, so rotation is kept.
UiQuad UiNode::quad() const {
  return {ToScreen({local.x, local.y}), ToScreen({local.x + local.width, local.y}),
          ToScreen({local.x + local.width, local.y + local.height}), ToScreen({local.x, local.y + local.height})};
}

// The overlay callback holds `this`, so the destructor has to remove it.
UiSystem::UiSystem(World& world) : world_(world), renderer_(world.Service<Renderer>()) {
  overlay_ = renderer_.AddOverlay([this](ImDrawList* dl, Vec2 size) { Draw(dl, size); }, 100);
}

UiSystem::~UiSystem() {
  // Looked up afresh, because the world may no longer have a renderer at this point.
  if (Renderer* r = world_.FindService<Renderer>()) r->RemoveOverlay(overlay_);
}

UiSystem& UiSystem::Get() { return World::Current().Service<UiSystem>(); }

bool UiSystem::Project(Vec3 world, Vec2& screen) const {
  if (projector_) return projector_(world, screen);
  Camera* cam = Camera::MainOf(world_);
  if (!cam) return false;
  Vec3 s = cam->WorldToScreenPoint(world);
  // Written as !(z > 0) so that NaN is refused along with points behind the camera; `screen` is
  // then left untouched.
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
  // A canvas registered twice would be laid out, drawn and hit twice.
  for (auto& h : canvases_)
    if (h.get() == c) return;
  canvases_.emplace_back(c);
}

void UiSystem::UnregisterCanvas(Canvas* c) {
  // Handles of canvases that are already gone are swept out too.
  std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h || h.get() == c; });
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> out;
  for (auto& h : canvases_)
    if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Stable, so equal orders keep their registration order: A(0), B(5), C(0) come out as A, C, B,
  // with B drawn on top.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// Collects the layout controllers of a canvas with parents before children, then applies them in
// that order, so a child's layout works from the size its parent has just given it.
void UiSystem::RebuildLayout() {
  std::vector<Handle<Component>> controllers;
  std::vector<GameObject*> stack;
  for (Canvas* canvas : rootCanvases()) {
    controllers.clear();
    stack.assign(1, canvas->gameObject());
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (!go->activeInHierarchy()) continue;
      // A fitter sizes its object before that object's group places children.
      size_t firstOfObject = controllers.size();
      for (auto& c : go->components()) {
        auto* u = dynamic_cast<UiComponent*>(c.get());
        if (!u || !u->layoutController()) continue;
        // The fitter goes in at the start of this object's own entries, not of the whole list,
        // which keeps parents first.
        if (dynamic_cast<ContentSizeFitter*>(u))
          controllers.insert(controllers.begin() + static_cast<long>(firstOfObject), Handle<Component>(u));
        else
          controllers.emplace_back(u);
      }
      const auto& kids = go->transform().children();
      // Pushed in reverse so that the first child is popped first.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // Applying one layout may disable or destroy a later controller, hence the handles and the
    // second check.
    for (auto& h : controllers)
      if (Component* c = h.get(); c && c->isActiveAndEnabled())
        static_cast<UiComponent*>(c)->layoutController()->ApplyLayout();
  }
}

// Adds this object's node, then recurses into its children, so a parent is drawn under its
// children and a later sibling over an earlier one.
void UiSystem::VisitNode(GameObject* go, const UiNode* parent, Canvas* canvas, const UiNode* clipFrom) {
  if (!go->activeInHierarchy()) return;
  // One pass over the components sorts out what this object is.
  RectTransform* rt = nullptr;
  // At most four enabled groups of one object count; further ones are ignored.
  CanvasGroup* groups[4] = {};
  int groupCount = 0;
  bool mask = false;
  // A node owns a run of graphics_, given by this start and a count, so its graphics must all be
  // added before any child is visited.
  const int firstGraphic = static_cast<int>(graphics_.size());
  bool target = false;
  for (auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    auto* u = dynamic_cast<UiComponent*>(c.get());
    if (!u) continue;
    unsigned roles = u->uiRoles();
    // The casts in this loop are unchecked: a component must report a role only if it really is of
    // the matching class.
    if (roles & UiComponent::kRect) rt = static_cast<RectTransform*>(u);
    if ((roles & UiComponent::kGroup) && u->enabled() && groupCount < 4)
      groups[groupCount++] = static_cast<CanvasGroup*>(u);
    if ((roles & UiComponent::kMask) && u->enabled()) mask = true;
    if ((roles & UiComponent::kGraphic) && u->enabled()) {
      auto* g = static_cast<Graphic*>(u);
      graphics_.push_back(g);
      target = target || g->raycastTarget;
    }
    if (roles & UiComponent::kSelectable) selectables_.push_back(static_cast<Selectable*>(u));
  }
  if (!rt) {  // not a UI object: nothing below it is laid out either
    // Takes back the graphics added above, since no node will refer to them.
    graphics_.resize(static_cast<size_t>(firstGraphic));
    return;
  }
  UiNode n;
  n.object = go;
  n.rect = rt;
  n.canvas = canvas;
  n.firstGraphic = firstGraphic;
  n.graphicCount = static_cast<int>(graphics_.size()) - firstGraphic;
  n.raycastTarget = target;
  // A canvas root takes its mapping from the canvas; other nodes chain theirs onto the parent's
  // and inherit its group state.
  if (!parent) {
    n.toScreen = canvas->canvasToScreen();
    n.local = rt->rect();
  } else {
    n.toScreen = parent->toScreen * RectTransform::LocalToParent(*rt, parent->local);
    n.local = RectTransform::LocalRect(*rt, parent->local);
    n.alpha = parent->alpha;
    n.interactable = parent->interactable;
    n.blocksRaycasts = parent->blocksRaycasts;
  }
  // Done for all groups before any is applied, so their order does not matter. Under a parent at
  // alpha 0.5, a group of 0.8 gives 0.4, or 0.8 if it ignores parent groups.
  for (int i = 0; i < groupCount; ++i)
    if (groups[i]->ignoreParentGroups) n.alpha = 1, n.interactable = true, n.blocksRaycasts = true;
  for (int i = 0; i < groupCount; ++i) {
    n.alpha *= Mathf::Clamp01(groups[i]->alpha);
    n.interactable = n.interactable && groups[i]->interactable;
    n.blocksRaycasts = n.blocksRaycasts && groups[i]->blocksRaycasts;
  }
  // Only outer masks clip this node; its own mask applies from its children down.
  if (clipFrom) {
    n.clipped = true;
    n.clip = clipFrom->clip;
  }
  nodes_.push_back(n);
  // A mask clips what lies below it to its own bounds (within any outer clip).
  UiNode clipNode;
  const UiNode* childClip = clipFrom;
  if (mask) {
    // The clip is an upright rectangle, so a rotated mask clips to the box around it. clipNode
    // stays alive on this stack frame while the children use it.
    clipNode.clip = QuadBounds(n.quad());
    if (clipFrom) clipNode.clip = clipNode.clip.Intersect(clipFrom->clip);
    childClip = &clipNode;
  }
  // Children see a copy of this node: nodes_ may grow (and move) meanwhile.
  const std::vector<Transform*>& kids = go->transform().children();
  for (size_t i = 0; i < kids.size(); ++i) VisitNode(kids[i]->gameObject(), &n, canvas, childClip);
}

// Each call rebuilds the lists, so the returned reference shows new content, and pointers from
// FindNode become invalid, after the next Walk, Raycast or Draw.
const std::vector<UiNode>& UiSystem::Walk() {
  // Comes first because the visit reads the rectangles that layout sets.
  RebuildLayout();
  nodes_.clear();
  graphics_.clear();
  selectables_.clear();
  for (Canvas* c : rootCanvases()) {
    if (!c->hasScreenMapping()) continue;
    VisitNode(c->gameObject(), nullptr, c, nullptr);
  }
  return nodes_;
}

// Searches the nodes of the last Walk, so a caller needing current positions walks first.
const UiNode* UiSystem::FindNode(const GameObject* go) const {
  for (const UiNode& n : nodes_)
    if (n.object == go) return &n;
  return nullptr;
}

// ---- hit tests ------------------------------------------------------------

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 screen, const GameObject* lookThrough) {
  std::vector<GameObject*> hits;
  const auto& nodes = Walk();
  // Last drawn is frontmost, so going backwards lists the hits from front to back.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const UiNode& n = *it;
    // A node whose group does not block raycasts lets the pointer through to whatever lies behind
    // it.
    if (!n.blocksRaycasts || !n.Visible(screen)) continue;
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
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// Compares the old and new chains, so shared ancestors hear nothing: moving from Panel/A to
// Panel/B exits A and enters B, but leaves Panel alone. Exits run from the inside out, enters from
// the outside in.
void UiSystem::UpdateHover(PointerState& s, GameObject* hit) {
  auto next = ChainFrom(hit);
  auto old = s.hovered;
  // Stored before any handler runs, so handlers already find the new hover state.
  s.hovered = next;
  s.data.pointerEnter = hit;
  for (auto& h : old)
    if (GameObject* go = h.get(); go && !ChainHas(next, go))
      Execute<PointerExitHandler>(go, [&](PointerExitHandler& x) { x.OnPointerExit(s.data); });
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
  // A selectable that cannot act is passed over in favour of one further up; a press that finds
  // none clears the focus.
  for (Transform* t = hit ? &hit->transform() : nullptr; t && !focus; t = t->parent())
    for (Selectable* sel : t->gameObject()->GetComponents<Selectable>())
      if (sel->IsInteractable()) focus = t->gameObject();
  SetSelected(focus);

  GameObject* down = FindHandler<PointerDownHandler>(hit);
  if (down) Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  // Without a down handler the click handler is remembered, because Release grants a click only if
  // this object is also the click handler under the release point.
  e.pointerPress = down ? down : FindHandler<PointerClickHandler>(hit);
  e.rawPointerPress = hit;
  // Only a candidate so far; ProcessMove starts the drag once the pointer has moved far enough.
  e.pointerDrag = FindHandler<DragHandler>(hit);
  e.pressed = true;
  e.dragging = false;
  e.eligibleForClick = true;
}

void UiSystem::ProcessMove(PointerState& s) {
  PointerEventData& e = s.data;
  // The drag ghost follows the pointer and would otherwise hide the drop target below it.
  GameObject* hit = Raycast(e.position, e.dragging ? e.dragGhost.get() : nullptr);
  e.pointerCurrentRaycast = hit;
  UpdateHover(s, hit);
  if (!e.pressed || !e.pointerDrag) return;
  // Measured from the press, so slow moves add up. With a threshold of 10, a press at (100, 100)
  // becomes a drag at (106, 108), exactly 10 away.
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
  // Also runs on the move that began the drag. pointerDrag is tested again because a handler above
  // may have destroyed it.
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

// Ends a press in a fixed order: pointer up, click, drop, end of drag. A cancelled press still
// gets its up and end-drag calls, so handlers can tidy up, but no click or drop.
void UiSystem::Release(PointerState& s, bool cancelled) {
  PointerEventData& e = s.data;
  GameObject* hit = Raycast(e.position, e.dragging ? e.dragGhost.get() : nullptr);
  e.pointerCurrentRaycast = hit;
  if (e.pointerPress) Execute<PointerUpHandler>(e.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  if (!cancelled) {
    GameObject* clickTarget = FindHandler<PointerClickHandler>(hit);
    // Sliding off a button before letting go finds another click handler or none, so no click is
    // sent.
    if (e.eligibleForClick && e.pointerPress && e.pointerPress.get() == clickTarget) {
      Execute<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
      ++clickSerial_;
      lastClicked_ = clickTarget;
    }
  }
  if (e.dragging) {
    if (!cancelled) {
      // The drop comes before OnEndDrag, so the dragged object can react to its outcome.
      if (GameObject* drop = FindHandler<DropHandler>(hit)) {
        Execute<DropHandler>(drop, [&](DropHandler& h) { h.OnDrop(e); });
        ++dropSerial_;
        lastDrop_ = drop;
      }
    }
    if (e.pointerDrag) Execute<EndDragHandler>(e.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
  }
  // The mouse keeps its state between presses, so nothing of this one may remain.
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
  // A release without a press does nothing, for example one arriving after PointerCancel.
  if (it == pointers_.end() || !it->second.data.pressed) return;
  PointerState& s = it->second;
  // The last stretch counts as a move, so it can still start a drag or change the hover before the
  // release.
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
  if (it->second.data.pressed) Release(it->second, true);
  UpdateHover(it->second, nullptr);
  // The mouse state goes too; its next move or press creates a new one.
  pointers_.erase(it);
}

void UiSystem::Scroll(Vec2 position, Vec2 delta) {
  // A temporary event, so scrolling neither needs nor alters a pointer's state.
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
  // Pressing the selected object again causes no deselect and select calls.
  if (selected_.get() == go) return;
  Handle<GameObject> old = selected_;
  // Changed before the callbacks, so OnDeselect already sees the new selection.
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

// Being selected is not enough: the field must also have the focus.
bool UiSystem::wantsTextInput() const {
  GameObject* go = selected_.get();
  InputField* f = go ? go->GetComponent<InputField>() : nullptr;
  return f && f->isFocused();
}

void UiSystem::KeyDown(UiKey key) {
  Execute<TextInputHandler>(selected_.get(), [&](TextInputHandler& h) { h.OnKey(key); });
}

// ---- drawing --------------------------------------------------------------

void UiSystem::Draw(ImDrawList* dl, Vec2 screenSize) {
  // Set before the walk, so layout and mapping use this frame's size, and set even when there is
  // no draw list.
  SetScreenSize(screenSize);
  if (!dl) return;
  const auto& nodes = Walk();
  // Graphics of selectables that cannot act show the disabled tint.
  std::vector<std::pair<const Graphic*, Color>> disabled;
  // Gathered up front because a target graphic may sit on another object, drawn before or after
  // its selectable.
  for (Selectable* s : selectables_)
    if (s->targetGraphic && !s->IsInteractable()) disabled.emplace_back(s->targetGraphic.get(), s->disabledTint);
  for (const UiNode& n : nodes) {
    if (n.alpha <= 0 || n.graphicCount == 0) continue;
    // The final `true` intersects with the clip already in force. The pop below tests the same
    // condition, which keeps the clip stack balanced.
    if (n.clipped)
      dl->PushClipRect(ImVec2(n.clip.x, n.clip.y), ImVec2(n.clip.x + n.clip.width, n.clip.y + n.clip.height), true);
    for (int i = 0; i < n.graphicCount; ++i) {
      Graphic* g = graphics_[static_cast<size_t>(n.firstGraphic + i)];
      // White leaves the graphic's colours alone while alpha carries the group fade; a disabled
      // tint is multiplied in on top.
      Color tint(1, 1, 1, n.alpha);
      for (auto& [dg, c] : disabled)
        if (dg == g) tint = tint * c;
      g->Draw(dl, n, tint);
    }
    if (n.clipped) dl->PopClipRect();
  }
}

}  // namespace eng
