#pragma once
// Every skin by id, for re-linking saved skins, pens and farms.
#include <string>
#include <vector>

#include "core/data/SkinDataSO.h"
#include "engine/runtime/Runtime.h"

class AllSkinDatabase : public eng::Component {
 public:
  static inline eng::Handle<AllSkinDatabase> instance;
  // Holds skins; the name is the one the scenes use.
  std::vector<eng::AssetRef<SkinDataSO>> allItemData;

  // The first skin with that id; logs id + " DOESN'T EXIST!" and yields null otherwise.
  const SkinDataSO* GetSkinData(const std::string& itemId) const;

  void Awake() override;
  static void Reflect(eng::FieldList<AllSkinDatabase>& f) { f.Field("allItemData", &AllSkinDatabase::allItemData); }
};
