#include "engine/ui/CanvasGroup.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/UiParts.h"

namespace eng {

CanvasGroup::State CanvasGroup::Effective(const GameObject* go) {
  State s;
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    // Asked for every selectable drawn each frame: read through the type
    // facts, without a cast per component.
    for (auto& c : t->gameObject()->components()) {
      if (!c->IsAlive()) continue;
      const UiTypeFacts& f = UiFactsOf(*c);
      if (!f.ui || !(f.roles & UiComponent::kGroup) || !c->enabled()) continue;
      auto* g = static_cast<CanvasGroup*>(UiCast(c.get(), f));
      s.alpha *= Mathf::Clamp01(g->alpha);
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace eng
