#pragma once
// Every item by id, for re-linking saved stacks.
#include <string>
#include <vector>

#include "core/data/ItemData.h"
#include "engine/runtime/Runtime.h"

class AllItemDatabase : public eng::Component {
 public:
  static inline eng::Handle<AllItemDatabase> instance;
  std::vector<eng::AssetRef<ItemData>> allItemData;

  // The first item with that id; logs id + " DOESN'T EXIST!" and yields null otherwise.
  const ItemData* GetItemData(const std::string& itemId) const;

  void Awake() override;
  static void Reflect(eng::FieldList<AllItemDatabase>& f) { f.Field("allItemData", &AllItemDatabase::allItemData); }
};
