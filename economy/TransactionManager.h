#pragma once
// Carries out every action that costs money or hands out a bought good:
// tool repairs and level-ups, world unlocks, shop purchases of every kind,
// gacha results, sales and battle-pass claims. Each operation reports
// success through its out flag and leaves the change to the owning manager.
//
// A price is only taken for something that can be delivered: each priced
// action first checks that its goods can be handed over (a gacha roll is
// drawn first and its drawn entry checked) and otherwise refuses without
// charge, telling the player why in a warning toast. Payment and goods are
// then written together in one non-automatic save, so no store ever holds
// one without the other.
#include <vector>

#include "core/data/Cost.h"
#include "core/data/QuestDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "core/data/Cost.h"
#include "economy/Refusal.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"

class InventoryManager;
class PlayerDataManager;
class PlayerEnergyManager;
class PanelHub;
class BattlePassDataSO;

// The gacha roll the manager hands a bought pool to. The entry is drawn
// first and the roll played only once it is paid for; the roll grants the
// drawn entry back through GachaPopUpFeedback.
class GachaRoller {
 public:
  virtual ~GachaRoller() = default;
  // Draws one entry; the pool becomes the roll's pool. Nothing is granted.
  virtual const ShopItemDataSO* DrawGacha(const std::vector<const ShopItemDataSO*>& itemsToGacha) = 0;
  // Plays the paid roll that drew `drawn`: cut-scene, count, grant, pop-up.
  virtual void OpenGacha(const std::vector<const ShopItemDataSO*>& itemsToGacha, const ShopItemDataSO* drawn) = 0;
};

// The world slots a purchase can unlock; the farm and pen managers answer.
class FarmUnlocker {
 public:
  virtual ~FarmUnlocker() = default;
  virtual bool CanUnlockFarm(const ShopItemDataSO_FarmSlot* slot) const = 0;
  virtual void UnlockFarm(const ShopItemDataSO* slot, bool autoClaimProduce) = 0;
};
class ShelterUnlocker {
 public:
  virtual ~ShelterUnlocker() = default;
  virtual bool CanUnlockShelter(const ShopItemDataSO_ShelterSlot* slot) const = 0;
  virtual void UnlockShelter(const ShopItemDataSO* slot) = 0;
};

class TransactionManager : public eng::Component {
 public:
  static inline eng::Handle<TransactionManager> instance;

  eng::Handle<PlayerDataManager> playerDataManager;
  eng::Handle<InventoryManager> inventoryManager;
  eng::Handle<PlayerEnergyManager> playerEnergyManager;
  eng::Handle<PanelHub> generalCanvasManager;
  eng::LocalizedString messageItemsInsufficient;
  eng::AssetRef<QuestDataSO> misi7BuyStegoniDino;
  eng::AssetRef<QuestDataSO> misi9CBuyStegoniDinoAgain;

  void RepairSlingshot(Cost repairCost, bool& isSucced);
  void RepairLasso(Cost repairCost, bool& isSucced);
  void UpgradeLassoLevel(Cost upgradeCost, bool& isSucced);
  void UpgradeSlingshotLevel(Cost upgradeCost, bool& isSucced);
  void UnlockItemInWorld(const ShopItemDataSO* itemData, Cost cost, bool& buySucced);
  void BuyShopItem(const ShopItemDataSO* itemData, bool isDiamondBuy, bool& buySucced);
  // Plays the paid roll of the entry's pool that drew `drawn`.
  void BuyShopGachaItem(const ShopItemDataSO* itemGachaContainer, const ShopItemDataSO* drawn);
  void GachaPopUpFeedback(const ShopItemDataSO* itemData);
  void SellItem(const ItemData* itemToSell, int amount);
  // Claims when the points reach the entry's threshold (they are not
  // spent); an entry already claimed is refused.
  void ClaimBattlePassReward(const BattlePassDataSO* data, bool& isSuccess);

  void BoughtPopUpFeedback(const ItemData* item, int amount);
  void BoughtPopUpFeedback(const DinoDataSO* dino, int amount);
  void BoughtPopUpFeedback(const SkinDataSO* skin, int amount);
  void BoughtPopUpFeedback(Cost cost, int amount);

  // Why the entry cannot be delivered now; no refusal when it can. For a
  // gacha this looks at the pool; the drawn entry is checked once drawn.
  Refusal WhyUndeliverable(const ShopItemDataSO* itemData) const;
  // Why the entry a roll drew cannot be granted (one unit of an item pack).
  Refusal WhyDrawUndeliverable(const ShopItemDataSO* drawn) const;

  void Awake() override;
  void Start() override;
  static void Reflect(eng::FieldList<TransactionManager>& f);

 private:
  void TakeManagers();
  // Spends after `refusal` is checked: a non-empty refusal is logged and
  // charges nothing.
  bool Pay(Cost cost, const std::string& refusal);
  void SaveGoodsWithPayment(const ShopItemDataSO* itemData);
};

// Routes a rewarded-ad shop entry into the ordinary purchase.
class WatchAdsClass {
 public:
  static void WatchRewardedAdsShop(const ShopItemDataSO* shop, bool& isSucced);
};
