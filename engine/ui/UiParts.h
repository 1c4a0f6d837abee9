#pragma once
// What the UI reads of an object's components many times a frame (its
// rectangle, canvas groups, mask, graphics, layout controllers), found
// without a dynamic_cast per component: a cast compares type names, and a
// frame of an open panel would make tens of thousands of them. Whether a
// component is one of the UI's own, and which roles its type plays, is
// learnt once per type and remembered.
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class RectTransform;

// What one component type is to the UI.
struct UiTypeFacts {
  bool ui = false;      // derives from UiComponent
  bool cast = false;    // reached only through dynamic_cast (an unusual hierarchy)
  bool fitter = false;  // a ContentSizeFitter: lays out before its object's other controllers
  bool layout = false;  // has a layout controller
  unsigned roles = 0;   // UiComponent::Role bits
};

namespace detail {
struct UiFactsSlot {
  const std::type_info* type = nullptr;
  const UiTypeFacts* facts = nullptr;
};
// A direct-mapped front of the facts learnt so far. The UI runs on the
// thread that steps its worlds, as the rest of the game does.
inline UiFactsSlot uiFactsSlots[1024];
inline UiFactsSlot& UiFactsSlotFor(const std::type_info* t) {
  return uiFactsSlots[(reinterpret_cast<std::uintptr_t>(t) * 0x9E3779B97F4A7C15ull) >> 54];
}
const UiTypeFacts& LearnUiFacts(const Component& c);
}  // namespace detail

inline const UiTypeFacts& UiFactsOf(const Component& c) {
  const std::type_info* t = &typeid(c);
  const detail::UiFactsSlot& s = detail::UiFactsSlotFor(t);
  return s.type == t ? *s.facts : detail::LearnUiFacts(c);
}

// The UI component `c` is, given its facts, or null when it is none.
inline UiComponent* UiCast(Component* c, const UiTypeFacts& f) {
  if (!f.ui) return nullptr;
  return f.cast ? dynamic_cast<UiComponent*>(c) : static_cast<UiComponent*>(c);
}
inline UiComponent* AsUiComponent(Component* c) { return UiCast(c, UiFactsOf(*c)); }

// The first live component of `go` with every bit of `role`, cast to T
// (T must be the class that declares that role).
template <class T>
T* FindUiPart(const GameObject* go, unsigned role) {
  for (auto& c : go->components()) {
    const UiTypeFacts& f = UiFactsOf(*c);
    if (f.ui && (f.roles & role) == role && c->IsAlive()) return static_cast<T*>(UiCast(c.get(), f));
  }
  return nullptr;
}

// Asks the memory for what a look at the i-th of `kids` will read, a few
// children ahead: a long list's rows lie all over the heap, and walking
// them one after the other would otherwise wait on each in turn.
inline void PrefetchUiChild(const std::vector<Transform*>& kids, size_t i) {
  if (i + 8 < kids.size()) __builtin_prefetch(kids[i + 8]);
  if (i + 4 < kids.size()) {
    const GameObject* go = kids[i + 4]->gameObject();
    __builtin_prefetch(go);
    if (!go->components().empty()) __builtin_prefetch(go->components().data());
  }
  if (i + 2 < kids.size()) {
    const GameObject* go = kids[i + 2]->gameObject();
    __builtin_prefetch(go->life().get());
    if (!go->components().empty()) {
      const Component* c = go->components().front().get();
      __builtin_prefetch(c);
      __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
      __builtin_prefetch(c->life().get());
    }
  }
}

// The object's live RectTransform, as GetComponent<RectTransform>() finds it.
RectTransform* UiRectOf(const GameObject* go);

// The UI components of one object as last seen, in component order, kept on
// its RectTransform. The layout pass and the walk read a long list's rows
// every frame: through this record they touch none of a row's other
// components. A part that has been destroyed since reads as gone; a new
// UI component anywhere makes every record be taken again.
struct UiPartsSeen {
  struct Part {
    UiComponent* ui = nullptr;
    std::shared_ptr<LifeFlag> life;
    unsigned roles = 0;
    bool layout = false;
    bool fitter = false;
    bool alive() const { return life->alive; }
  };
  std::vector<Part> parts;
  unsigned roles = 0;   // every part's roles together
  bool layout = false;  // some part has a layout controller
  bool known = false;
  unsigned made = 0;  // UiComponent::made() when taken
};

// The record of `rt`'s object, taken again when it may be out of date.
const UiPartsSeen& UiPartsOf(RectTransform& rt);

// The RectTransforms of the children of `rt`'s object, as UiRectOf finds
// them, kept on `rt`: a list's rectangle has hundreds of children, and a
// frame only compares the child list with the one seen. Call
// UiNoteKidRects once before a loop over the children, then UiKidRect for
// each (which stays right if the loop changes the children).
void UiNoteKidRects(RectTransform& rt);
RectTransform* UiKidRect(const RectTransform& rt, size_t i, Transform* kid);

}  // namespace eng
