#pragma once
// One entry of a dino's drop list: an item and how many of it fall.
#include "core/data/ItemData.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

struct DropItems {
  eng::AssetRef<ItemData> itemData;
  eng::Vec2 amountRange{0, 0};

  // A new draw on every read: from round(x) inclusive to round(y) exclusive.
  int GetAmount() const;

  static void Reflect(eng::FieldList<DropItems>& f) {
    f.Field("itemData", &DropItems::itemData).Field("amountRange", &DropItems::amountRange);
  }
};
