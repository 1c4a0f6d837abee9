/*
 * Walks from an object up through its parents, folding each enabled group into one state, so
 * alphas of 0.5 and 0.5 give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/runtime/GameObject.h"

namespace eng {

CanvasGroup::State CanvasGroup::Effective(const GameObject* go) {
  State s;
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      s.alpha *= Mathf::Clamp01(g->alpha);
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the inner loop, so sibling groups on this object still count.
    if (stop) break;
  }
  return s;
}

}  // namespace eng
