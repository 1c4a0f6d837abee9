// The UI's frame: layout, the walk that maps every shown object to the
// screen, and drawing. A frame of an open panel visits thousands of objects,
// so each visit reads its components through the per-type facts of
// UiParts.h instead of casting, and the inside of a row that a mask clips
// away entirely (a list scrolled far from it) is neither laid out nor
// walked: nothing of it can be seen or hit.
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// True only when `r` lies clearly beside the clip: a rectangle touching its
// edge, or one that is not a number, still counts as seen.
bool OutsideClip(const UiRect& r, const UiRect& clip) {
  return r.x + r.width < clip.x || r.x > clip.x + clip.width || r.y + r.height < clip.y || r.y > clip.y + clip.height;
}

[[gnu::always_inline]] inline UiRect Union(const UiRect& a, const UiRect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// `box` widened by margins (left, top, right, bottom).
UiRect Grow(const UiRect& box, const float* m) {
  return {box.x - m[0], box.y - m[1], box.width + m[0] + m[2], box.height + m[1] + m[3]};
}

// A map that only scales and shifts (every screen-space canvas whose
// widgets are not turned): bounds come from two corners.
bool AxisAligned(const UiMatrix& m) {
  return m[1][0] == 0 && m[0][1] == 0 && m[0][2] == 0 && m[1][2] == 0 && m[2][2] == 1;
}

UiRect ScreenBounds(const UiMatrix& m, const UiRect& r) {
  if (AxisAligned(m)) {
    float x0 = m[0][0] * r.x + m[2][0], x1 = m[0][0] * (r.x + r.width) + m[2][0];
    float y0 = m[1][1] * r.y + m[2][1], y1 = m[1][1] * (r.y + r.height) + m[2][1];
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  return QuadBounds({UiApply(m, {r.x, r.y}), UiApply(m, {r.x + r.width, r.y}),
                     UiApply(m, {r.x + r.width, r.y + r.height}), UiApply(m, {r.x, r.y + r.height})});
}

// Where a child lies: its map to the screen (parent * LocalToParent) and
// its own rectangle. A widget that is neither turned nor scaled maps by a
// shift, and the full product would give exactly the same.
void PlaceChild(const UiMatrix& parent, const UiRect& parentRect, const RectTransform& rt, UiMatrix& toScreen,
                UiRect& local) {
  Vec2 pivot;
  if (RectTransform::PlainPlacement(rt, parentRect, local, pivot)) {
    toScreen = parent;
    toScreen[2] = parent[0] * pivot.x + parent[1] * pivot.y + parent[2];
    return;
  }
  toScreen = parent * RectTransform::LocalToParent(rt, parentRect);
  local = RectTransform::LocalRect(rt, parentRect);
}

// Where a node's graphics may draw, on screen: its rectangle, and text
// that runs past it.
UiRect DrawnBounds(const UiNode& n, const std::vector<Graphic*>& graphics) {
  UiRect local = n.local;
  for (int i = 0; i < n.graphicCount; ++i)
    local = Union(local, graphics[static_cast<size_t>(n.firstGraphic + i)]->DrawnRect(n.local));
  return ScreenBounds(n.toScreen, local);
}

unsigned NextSpan() {
  static unsigned span = 0;
  if (++span == 0) ++span;  // 0 closes a span
  return span;
}

// One object's layout controllers, applied in their order: its fitters
// first (several run last-added first, as they always have), then the rest
// as they come.
class Controllers {
 public:
  void Add(UiComponent* c, bool fitter) {
    if (count_ < kInline) {
      inline_[count_] = {c, fitter};
    } else {
      more_.push_back({c, fitter});
    }
    ++count_;
  }
  void Apply() {
    if (count_ == 0) return;
    LayoutGroup::SetLayoutSpan(NextSpan());
    for (int i = count_ - 1; i >= 0; --i)
      if (const Entry& e = At(i); e.fitter) Run(e.c, false);
    for (int i = 0; i < count_; ++i)
      if (const Entry& e = At(i); !e.fitter) Run(e.c, true);
    LayoutGroup::SetLayoutSpan(0);
  }

 private:
  struct Entry {
    UiComponent* c;
    bool fitter;
  };
  static constexpr int kInline = 8;
  const Entry& At(int i) const { return i < kInline ? inline_[i] : more_[static_cast<size_t>(i - kInline)]; }
  static void Run(UiComponent* c, bool mayChangeChildren) {
    // Destroyed or switched off by an earlier one: skipped (its memory
    // stays until the end of the frame).
    if (!c->IsAlive() || !c->isActiveAndEnabled()) return;
    c->layoutController()->ApplyLayout();
    if (mayChangeChildren) LayoutGroup::SetLayoutSpan(NextSpan());
  }
  Entry inline_[kInline];
  std::vector<Entry> more_;
  int count_ = 0;
};

}  // namespace

// Where an object lies for the layout pass: known only below a mask, where
// it decides what can be left alone.
struct UiSystem::LayoutPlace {
  bool known = false;
  UiMatrix toScreen{1.0f};
  UiRect local;
  UiRect clip;
};

void UiSystem::RebuildLayout() { Layout(false); }

void UiSystem::Layout(bool cull) {
  if (++layoutPass_ == 0) ++layoutPass_;  // 0 marks "never left alone"
  for (Canvas* canvas : rootCanvases())
    LayoutObject(canvas->gameObject(), UiRectOf(canvas->gameObject()), LayoutPlace{},
                 cull && canvas->hasScreenMapping(), nullptr);
}

namespace {

// The rectangle of the i-th child of `go` (whose own is `rt`, maybe null).
RectTransform* KidRect(GameObject* go, RectTransform* rt, size_t i) {
  Transform* kid = go->transform().children()[i];
  return rt ? UiKidRect(*rt, i, kid) : UiRectOf(kid->gameObject());
}

// Asks the memory for what the layout pass reads of a child a few places
// ahead (its object and its rectangle): a long list's rows lie all over the
// heap, and the pass would otherwise wait on each in turn.
void PrefetchKid(GameObject* go, RectTransform* rt, size_t i) {
  const std::vector<Transform*>& kids = go->transform().children();
  if (i + 8 < kids.size()) __builtin_prefetch(kids[i + 8]);
  if (i + 4 < kids.size()) {
    Transform* kid = kids[i + 4];
    __builtin_prefetch(kid->gameObject());
    if (rt)
      if (RectTransform* k = UiKidRect(*rt, i + 4, kid)) __builtin_prefetch(k);
  }
}

}  // namespace

bool UiSystem::LayoutObject(GameObject* go, RectTransform* rt, const LayoutPlace& above, bool cull, UiRect* reach) {
  if (!go->activeInHierarchy()) return false;
  // A fitter sizes its object before that object's group places children;
  // parents are laid out before their children. Most objects (a list's
  // rows among them) have no controller and no mask: one look at the
  // record says so.
  bool mask = false;
  if (rt) {
    const UiPartsSeen& seen = UiPartsOf(*rt);
    if (seen.layout || (seen.roles & UiComponent::kMask)) {
      Controllers controllers;
      for (const UiPartsSeen::Part& p : seen.parts) {
        if (!p.alive()) continue;
        if ((p.roles & UiComponent::kMask) && p.ui->enabled()) mask = true;
        if (p.layout) controllers.Add(p.ui, p.fitter);
      }
      controllers.Apply();
    }
  } else {  // not a UI object: every component is asked
    Controllers controllers;
    for (auto& c : go->components()) {
      const UiTypeFacts& f = UiFactsOf(*c);
      if (f.layout && c->IsAlive()) controllers.Add(UiCast(c.get(), f), f.fitter);
    }
    controllers.Apply();
  }

  LayoutPlace here;
  if (cull && rt) {
    if (above.known) {
      here.known = true;
      PlaceChild(above.toScreen, above.local, *rt, here.toScreen, here.local);
      here.clip = above.clip;
      const UiRect box = ScreenBounds(here.toScreen, here.local);
      if (OutsideClip(box, here.clip)) {
        // The walk lays its inside out if some of it shows after all.
        rt->skippedIn_ = layoutPass_;
        rt->skippedBox_ = box;
        // Left out whole when all its last walk saw of it is beside the clip.
        if (!rt->ReachKnown() || !reach) return false;
        *reach = Grow(box, rt->overhang_);
        return OutsideClip(*reach, here.clip);
      }
    }
    if (mask) {
      if (!here.known) {
        here.toScreen = rt->localToScreen();
        here.local = rt->rect();
      }
      UiRect bounds = ScreenBounds(here.toScreen, here.local);
      here.clip = here.known ? bounds.Intersect(here.clip) : bounds;
      here.known = true;
    }
  }
  // Index loop over the live list: a controller may add children. Below a
  // mask, the children left out whole are noted for the walk, which then
  // passes them by without a look.
  const std::vector<Transform*>& kids = go->transform().children();
  RectTransform* noting = cull && here.known ? rt : nullptr;
  if (noting) {
    noting->leftOut_.clear();
    noting->leftOutIn_ = layoutPass_;
  }
  if (rt) UiNoteKidRects(*rt);
  // The common case of a long list, checked here without a visit of its
  // own: a plain row (no controller, no mask) beside the clip together with
  // all it drew last time. Anything else takes the full visit below, which
  // decides the same for such a row.
  auto plainRowLeftOut = [&](GameObject* kid, RectTransform& krt, UiRect& out) {
    if (!kid->activeInHierarchy() || !krt.ReachKnown()) return false;
    const UiPartsSeen& seen = UiPartsOf(krt);
    if (seen.layout || (seen.roles & UiComponent::kMask)) return false;
    UiMatrix toScreen;
    UiRect local;
    PlaceChild(here.toScreen, here.local, krt, toScreen, local);
    const UiRect box = ScreenBounds(toScreen, local);
    if (!OutsideClip(box, here.clip)) return false;
    out = Grow(box, krt.overhang_);
    if (!OutsideClip(out, here.clip)) return false;
    krt.skippedIn_ = layoutPass_;
    krt.skippedBox_ = box;
    return true;
  };
  UiRect kidReach;
  for (size_t i = 0; i < kids.size(); ++i) {
    PrefetchKid(go, rt, i);
    GameObject* kid = kids[i]->gameObject();
    RectTransform* krt = KidRect(go, rt, i);
    if (noting && krt && plainRowLeftOut(kid, *krt, kidReach)) {
      noting->leftOut_.push_back({i, kidReach});
      continue;
    }
    if (LayoutObject(kid, krt, here, cull, &kidReach) && noting) noting->leftOut_.push_back({i, kidReach});
  }
  return false;
}

UiRect UiSystem::VisitNode(GameObject* go, RectTransform* rt, const UiNode* parent, Canvas* canvas,
                           const UiNode* clipFrom) {
  if (!go->activeInHierarchy()) return {};
  // One pass over the components sorts out what this object is.
  if (!rt) return {};  // not a UI object: nothing below it is laid out either
  CanvasGroup* groups[4] = {};
  int groupCount = 0;
  bool mask = false;
  const int firstGraphic = static_cast<int>(graphics_.size());
  const size_t firstSelectable = selectables_.size();
  bool target = false;
  for (const UiPartsSeen::Part& p : UiPartsOf(*rt).parts) {
    if (!p.alive()) continue;
    const unsigned roles = p.roles;
    UiComponent* u = p.ui;
    if ((roles & UiComponent::kGroup) && u->enabled() && groupCount < 4)
      groups[groupCount++] = static_cast<CanvasGroup*>(u);
    if ((roles & UiComponent::kMask) && u->enabled()) mask = true;
    if ((roles & UiComponent::kGraphic) && u->enabled()) {
      auto* g = static_cast<Graphic*>(u);
      graphics_.push_back(g);
      target = target || g->raycastTarget;
    }
    if (roles & UiComponent::kSelectable) selectables_.push_back({static_cast<Selectable*>(u), true});
  }
  auto leaveOut = [&] {
    graphics_.resize(static_cast<size_t>(firstGraphic));
    selectables_.resize(firstSelectable);
  };
  // Below a mask, an object the layout pass found beside the clip, with
  // everything its subtree drew at its last full walk, is left out whole:
  // none of it can be seen or hit.
  if (clipFrom && rt->skippedIn_ == layoutPass_ && rt->ReachKnown()) {
    const UiRect reach = Grow(rt->skippedBox_, rt->overhang_);
    if (OutsideClip(reach, clipFrom->clip)) {
      leaveOut();
      return reach;
    }
  }
  UiNode n;
  n.object = go;
  n.rect = rt;
  n.canvas = canvas;
  n.firstGraphic = firstGraphic;
  n.graphicCount = static_cast<int>(graphics_.size()) - firstGraphic;
  n.raycastTarget = target;
  if (!parent) {
    n.toScreen = canvas->canvasToScreen();
    n.local = rt->rect();
    // Groups on plain objects above the canvas gate its widgets too.
    if (Transform* above = go->transform().parent())
      n.interactable = CanvasGroup::Effective(above->gameObject()).interactable;
  } else {
    PlaceChild(parent->toScreen, parent->local, *rt, n.toScreen, n.local);
    n.alpha = parent->alpha;
    n.interactable = parent->interactable;
    n.blocksRaycasts = parent->blocksRaycasts;
  }
  for (int i = 0; i < groupCount; ++i)
    if (groups[i]->ignoreParentGroups) n.alpha = 1, n.interactable = true, n.blocksRaycasts = true;
  for (int i = 0; i < groupCount; ++i) {
    n.alpha *= Mathf::Clamp01(groups[i]->alpha);
    n.interactable = n.interactable && groups[i]->interactable;
    n.blocksRaycasts = n.blocksRaycasts && groups[i]->blocksRaycasts;
  }
  // What the groups above and on it allow its own widgets, as
  // Selectable::IsInteractable would find without climbing the hierarchy.
  for (size_t i = firstSelectable; i < selectables_.size(); ++i) selectables_[i].groupsLet = n.interactable;
  if (clipFrom) {
    n.clipped = true;
    n.clip = clipFrom->clip;
  }
  // Only what lies below a mask needs its reach on screen.
  const UiRect box = clipFrom ? ScreenBounds(n.toScreen, n.local) : UiRect{};
  const UiRect drawn = clipFrom ? DrawnBounds(n, graphics_) : UiRect{};
  if (clipFrom && OutsideClip(drawn, n.clip)) {
    n.clippedAway = true;
    // Its own widgets tint nothing that is drawn: no need to ask them.
    size_t keep = firstSelectable;
    for (size_t i = firstSelectable; i < selectables_.size(); ++i)
      if (Graphic* g = selectables_[i].selectable->targetGraphic.get(); g && g->gameObject() != go)
        selectables_[keep++] = selectables_[i];
    selectables_.resize(keep);
  }
  nodes_.push_back(n);
  const std::vector<Transform*>& kids = go->transform().children();
  UiRect reach = drawn;
  if (!kids.empty()) {
    if (clipFrom) {
      // A row the layout pass did not find beside the clip may still be
      // wholly clipped away with what it holds.
      if (rt->ReachKnown()) {
        const UiRect known = Grow(box, rt->overhang_);
        if (OutsideClip(known, n.clip)) return known;
      }
      // Its inside was left alone by the layout pass: lay it out now.
      if (rt->skippedIn_ == layoutPass_) {
        LayoutPlace none;
        UiNoteKidRects(*rt);
        for (size_t i = 0; i < kids.size(); ++i)
          LayoutObject(kids[i]->gameObject(), UiKidRect(*rt, i, kids[i]), none, false, nullptr);
      }
    }
    // A mask clips what lies below it to its own bounds (within any outer clip).
    UiNode clipNode;
    const UiNode* childClip = clipFrom;
    if (mask) {
      clipNode.clip = QuadBounds(n.quad());
      if (clipFrom) clipNode.clip = clipNode.clip.Intersect(clipFrom->clip);
      childClip = &clipNode;
    }
    // Children see a copy of this node: nodes_ may grow (and move) meanwhile.
    const bool noted = rt->leftOutIn_ == layoutPass_;
    UiNoteKidRects(*rt);
    size_t next = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
      UiRect below;
      if (noted && next < rt->leftOut_.size() && rt->leftOut_[next].index == i)
        below = rt->leftOut_[next++].reach;
      else
        below = VisitNode(kids[i]->gameObject(), UiKidRect(*rt, i, kids[i]), &n, canvas, childClip);
      if (clipFrom && (below.width > 0 || below.height > 0)) reach = Union(reach, below);
    }
  }
  if (clipFrom) {
    float* o = rt->overhang_;
    o[0] = box.x - reach.x;
    o[1] = box.y - reach.y;
    o[2] = reach.x + reach.width - (box.x + box.width);
    o[3] = reach.y + reach.height - (box.y + box.height);
    rt->overhangKnown_ = true;
    rt->overhangEpoch_ = walkEpoch_;
  }
  return reach;
}

const std::vector<UiNode>& UiSystem::Walk() {
  // A change made while this walk measures counts against the next one.
  walkEpoch_ = UiComponent::structureEpoch();
  Layout(true);
  nodes_.clear();
  graphics_.clear();
  selectables_.clear();
  for (Canvas* c : rootCanvases()) {
    if (!c->hasScreenMapping()) continue;
    VisitNode(c->gameObject(), UiRectOf(c->gameObject()), nullptr, c, nullptr);
  }
  return nodes_;
}

const UiNode* UiSystem::FindNode(const GameObject* go) const {
  for (const UiNode& n : nodes_)
    if (n.object == go) return &n;
  return nullptr;
}

// ---- drawing --------------------------------------------------------------

void UiSystem::Draw(ImDrawList* dl, Vec2 screenSize) {
  SetScreenSize(screenSize);
  if (!dl) return;
  const auto& nodes = Walk();
  // Graphics of selectables that cannot act show the disabled tint.
  disabled_.clear();
  // The walk has found what their groups allow: the same answer as
  // Selectable::IsInteractable, without a climb up each one's parents.
  for (const SelectableMet& m : selectables_) {
    const Selectable* s = m.selectable;
    if (s->targetGraphic && !(s->interactable && m.groupsLet && s->isActiveAndEnabled()))
      disabled_.emplace_back(s->targetGraphic.get(), s->disabledTint);
  }
  std::stable_sort(disabled_.begin(), disabled_.end(),
                   [](const auto& a, const auto& b) { return std::less<const Graphic*>()(a.first, b.first); });
  for (const UiNode& n : nodes) {
    if (n.alpha <= 0 || n.graphicCount == 0) continue;
    if (n.clippedAway) continue;
    if (n.clipped) {
      dl->PushClipRect(ImVec2(n.clip.x, n.clip.y), ImVec2(n.clip.x + n.clip.width, n.clip.y + n.clip.height), true);
    }
    for (int i = 0; i < n.graphicCount; ++i) {
      Graphic* g = graphics_[static_cast<size_t>(n.firstGraphic + i)];
      Color tint(1, 1, 1, n.alpha);
      if (!disabled_.empty()) {
        auto it = std::lower_bound(disabled_.begin(), disabled_.end(), g, [](const auto& e, const Graphic* key) {
          return std::less<const Graphic*>()(e.first, key);
        });
        for (; it != disabled_.end() && it->first == g; ++it) tint = tint * it->second;
      }
      g->Draw(dl, n, tint);
    }
    if (n.clipped) dl->PopClipRect();
  }
}

}  // namespace eng
