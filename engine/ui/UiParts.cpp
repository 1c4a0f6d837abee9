#include "engine/ui/UiParts.h"

#include <unordered_map>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

UiTypeFacts Learn(Component& c) {
  UiTypeFacts f;
  auto* u = dynamic_cast<UiComponent*>(&c);
  if (!u) return f;
  f.ui = true;
  // A plain downcast lands on the same object for every ordinary UI class;
  // anything else keeps the cast.
  f.cast = static_cast<UiComponent*>(&c) != u;
  f.roles = u->uiRoles();
  f.layout = u->layoutController() != nullptr;
  f.fitter = dynamic_cast<ContentSizeFitter*>(u) != nullptr;
  return f;
}

}  // namespace

namespace detail {

const UiTypeFacts& LearnUiFacts(const Component& c) {
  // Every type's facts, kept for good (node-based: the addresses stay). A
  // type seen from two modules may have two type_info objects: each is
  // learnt on its own, with the same result.
  static std::unordered_map<const std::type_info*, UiTypeFacts> all;
  const std::type_info* t = &typeid(c);
  auto it = all.find(t);
  if (it == all.end()) it = all.emplace(t, Learn(const_cast<Component&>(c))).first;
  UiFactsSlot& slot = UiFactsSlotFor(t);
  slot.type = t;
  slot.facts = &it->second;
  return it->second;
}

}  // namespace detail

RectTransform* UiRectOf(const GameObject* go) { return FindUiPart<RectTransform>(go, UiComponent::kRect); }

namespace {
unsigned uiComponentsMade = 0;
unsigned uiStructureEpoch = 0;
}  // namespace

UiComponent::UiComponent() {
  ++uiComponentsMade;
  ++uiStructureEpoch;
}

unsigned UiComponent::made() { return uiComponentsMade; }

unsigned UiComponent::structureEpoch() { return uiStructureEpoch; }

void UiComponent::NoteStructureChange() { ++uiStructureEpoch; }

void UiNoteKidRects(RectTransform& rt) {
  const std::vector<Transform*>& kids = rt.transform().children();
  // A rectangle made or destroyed anywhere moves the epoch; a child moved,
  // added or taken away shows in the list.
  if (rt.kidsEpoch_ == uiStructureEpoch && rt.kidsSeen_ == kids) return;
  rt.kidsSeen_ = kids;
  rt.kidRects_.resize(kids.size());
  for (size_t k = 0; k < kids.size(); ++k) rt.kidRects_[k] = UiRectOf(kids[k]->gameObject());
  rt.kidsEpoch_ = uiStructureEpoch;
}

RectTransform* UiKidRect(const RectTransform& rt, size_t i, Transform* kid) {
  if (rt.kidsEpoch_ == uiStructureEpoch && i < rt.kidsSeen_.size() && rt.kidsSeen_[i] == kid) return rt.kidRects_[i];
  return UiRectOf(kid->gameObject());
}

const UiPartsSeen& UiPartsOf(RectTransform& rt) {
  UiPartsSeen& seen = rt.partsSeen_;
  if (seen.known && seen.made == uiComponentsMade) return seen;
  seen.parts.clear();
  seen.roles = 0;
  seen.layout = false;
  for (auto& c : rt.gameObject()->components()) {
    const UiTypeFacts& f = UiFactsOf(*c);
    if (!f.ui || !c->IsAlive()) continue;
    seen.parts.push_back({UiCast(c.get(), f), c->life(), f.roles, f.layout, f.fitter});
    seen.roles |= f.roles;
    seen.layout = seen.layout || f.layout;
  }
  seen.known = true;
  seen.made = uiComponentsMade;
  return seen;
}

}  // namespace eng
