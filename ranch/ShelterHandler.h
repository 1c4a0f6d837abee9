#pragma once
// Which scene pen belongs to which pen slot (one per home scene), and the
// lookup of all pen slots by id (kept for the whole run).
#include <string>
#include <vector>

#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"

class ShelterEntity;

struct ShelterIndex {
  eng::Handle<ShelterEntity> shelterEntity;
  eng::AssetRef<ShopItemDataSO_ShelterSlot> shelterIndex;

  static void Reflect(eng::FieldList<ShelterIndex>& f) {
    f.Field("shelterEntity", &ShelterIndex::shelterEntity).Field("shelterIndex", &ShelterIndex::shelterIndex);
  }
};

class ShelterHandler : public eng::Component {
 public:
  static inline eng::Handle<ShelterHandler> instance;
  std::vector<ShelterIndex> shelterIndex;

  void Awake() override { eng::ClaimSceneSingleton(this, instance); }
  // The entity of the first pair with that slot; null when none.
  ShelterEntity* GetShelterEntity(const ShopItemDataSO_ShelterSlot* slot) const;

  static void Reflect(eng::FieldList<ShelterHandler>& f) { f.Field("shelterIndex", &ShelterHandler::shelterIndex); }
};

class ShelterIndexDatabase : public eng::Component {
 public:
  static inline eng::Handle<ShelterIndexDatabase> instance;
  std::vector<eng::AssetRef<ShopItemDataSO_ShelterSlot>> allShelterData;

  void Awake() override { eng::ClaimPersistentSingleton(this, instance); }
  // The first slot with that id; otherwise id + " DOESN'T EXIST!" and null.
  const ShopItemDataSO_ShelterSlot* GetShelterIndex(const std::string& id) const;

  static void Reflect(eng::FieldList<ShelterIndexDatabase>& f) {
    f.Field("allShelterData", &ShelterIndexDatabase::allShelterData);
  }
};
