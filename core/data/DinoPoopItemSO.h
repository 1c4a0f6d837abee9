#pragma once
// Dino dung: an item with no fields of its own.
#include "core/data/ItemData.h"

class DinoPoopItemSO : public ItemData {
 public:
  static void Reflect(eng::FieldList<DinoPoopItemSO>& f) { f.Inherit<ItemData>(); }
};
