/*
 * Draws a drop count: amountRange (1, 3) gives 1 or 2.
 */
#include "core/data/DropItems.h"

#include "engine/runtime/Random.h"

int DropItems::GetAmount() const {
  return eng::Random::Range(eng::Mathf::RoundToInt(amountRange.x), eng::Mathf::RoundToInt(amountRange.y));
}
