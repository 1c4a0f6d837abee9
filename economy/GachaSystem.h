#pragma once
// The gacha roll: a bought gacha entry hands its pool here, one entry is
// drawn by rarity weights and, once the transaction manager has been paid
// for it, granted back through the transaction manager. A pool that starts
// with a dino plays the egg cut-scene while the panels and the HUD are
// hidden.
#include <vector>

#include "core/data/ShopItemKinds.h"
#include "economy/TransactionManager.h"
#include "engine/runtime/Runtime.h"

class GachaSystem : public eng::Component, public GachaRoller {
 public:
  static constexpr float kCutSceneHiddenSeconds = 5.0f;
  static constexpr float kCutSceneTailSeconds = 2.0f;

  eng::Handle<eng::GameObject> cutSceneTelorDino;
  std::vector<const ShopItemDataSO*> gachaChance;
  // Weights of the rarities COMMON, UNCOMMON, RARE and EPIC, in that order.
  float commonChance = 50;
  float rareChance = 30;
  float epicChance = 15;
  float legendaryChance = 5;

  // One whole roll: draw, then play it.
  void OpenGacha(const std::vector<const ShopItemDataSO*>& itemsToGacha);
  const ShopItemDataSO* DrawGacha(const std::vector<const ShopItemDataSO*>& itemsToGacha) override;
  void OpenGacha(const std::vector<const ShopItemDataSO*>& itemsToGacha, const ShopItemDataSO* drawn) override;
  static bool CheckIfGachaDino(const std::vector<const ShopItemDataSO*>& itemsToGacha);
  const ShopItemDataSO* GetRandomItem();
  const ShopItemDataSO* GetRandomItemByRarity(ITEM_RARITY rarity);
  std::vector<const ShopItemDataSO*> FilterItemsByRarity(ITEM_RARITY rarity) const;
  void Close() { gachaChance.clear(); }

  // The band a draw r in [0, total] falls in.
  ITEM_RARITY BandOf(float r) const;
  bool IsCutScenePlaying() const { return cutScenePlaying_; }

  void Awake() override;
  static void Reflect(eng::FieldList<GachaSystem>& f);

 private:
  eng::Routine CutScene();
  bool cutScenePlaying_ = false;
};
