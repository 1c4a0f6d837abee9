#pragma once
// Which scene farm belongs to which farm slot (one per home scene), and the
// lookup of all farm slots by id (kept for the whole run).
#include <string>
#include <vector>

#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"

class FarmEntity;

struct FarmIndex {
  eng::Handle<FarmEntity> farmEntity;
  eng::AssetRef<ShopItemDataSO_FarmSlot> farmIndex;

  static void Reflect(eng::FieldList<FarmIndex>& f) {
    f.Field("farmEntity", &FarmIndex::farmEntity).Field("farmIndex", &FarmIndex::farmIndex);
  }
};

class FarmHandler : public eng::Component {
 public:
  static inline eng::Handle<FarmHandler> instance;
  std::vector<FarmIndex> farmIndex;

  void Awake() override { instance = this; }
  FarmEntity* GetFarmEntity(const ShopItemDataSO_FarmSlot* slot) const;

  static void Reflect(eng::FieldList<FarmHandler>& f) { f.Field("farmIndex", &FarmHandler::farmIndex); }
};

class FarmIndexDatabase : public eng::Component {
 public:
  static inline eng::Handle<FarmIndexDatabase> instance;
  std::vector<eng::AssetRef<ShopItemDataSO_FarmSlot>> allItemData;

  void Awake() override { eng::ClaimPersistentSingleton(this, instance); }
  // The first slot with that id; otherwise id + " DOESN'T EXIST!" and null.
  const ShopItemDataSO_FarmSlot* GetFarmIndex(const std::string& itemId) const;

  static void Reflect(eng::FieldList<FarmIndexDatabase>& f) { f.Field("allItemData", &FarmIndexDatabase::allItemData); }
};
