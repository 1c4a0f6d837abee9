/*
 * Takes payment for tools, world unlocks and shop entries, hands over what was paid for, and also
 * runs item sales and battle-pass claims. Paid paths keep one order: refresh the manager handles,
 * look for a reason to refuse, pay, grant, then write the changed save areas. Checking comes
 * before payment because no path here gives money back. For a gacha entry, BuyShopItem draws
 * first, checks the drawn entry, pays, and then passes that same draw to the roller, while
 * GachaPopUpFeedback does the granting for a roll.
 */
#include "economy/TransactionManager.h"

#include "core/hub/PanelHub.h"
#include "core/notifications/NotificationManager.h"
#include "core/save/SaveManager.h"
#include "core/settings/LoadLocalize.h"
#include "economy/BattlePassManager.h"
#include "economy/CurrencyClass.h"
#include "economy/CurrencyManager.h"
#include "economy/OwnedDinoRegistry.h"
#include "economy/RewardClass.h"
#include "engine/runtime/Singleton.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerEnergyManager.h"
#include "quests/AchievementClass.h"
#include "quests/QuestClass.h"

namespace {

std::string EntryName(const ShopItemDataSO* entry) { return entry ? entry->GetItemName() : std::string("Null"); }

// Returns null without a current world, so a caller must test the result or rely on an earlier
// check that did.
template <class T>
T* FindInWorld() {
  eng::World* world = eng::World::TryCurrent();
  return world ? world->FindObjectOfType<T>(true) : nullptr;
}

// Without a save manager nothing is written and the change stands in memory.
void WriteNow(SaveAreaId area) {
  if (SaveManager* save = SaveManager::Instance.get()) save->WriteAreaNow(area);
}

}  // namespace

void TransactionManager::Reflect(eng::FieldList<TransactionManager>& f) {
  f.Field("messageItemsInsufficient", &TransactionManager::messageItemsInsufficient)
      .Field("misi7BuyStegoniDino", &TransactionManager::misi7BuyStegoniDino)
      .Field("misi9CBuyStegoniDinoAgain", &TransactionManager::misi9CBuyStegoniDinoAgain);
}

void TransactionManager::Awake() { eng::ClaimPersistentSingleton(this, instance); }

void TransactionManager::Start() { TakeManagers(); }

// Replaces just the handles that no longer point at anything and keeps live ones. WhyUndeliverable
// and WhyDrawUndeliverable read these handles without refreshing them, so this has to run before
// them.
void TransactionManager::TakeManagers() {
  // The managers may come and go with scenes; take whichever is current.
  if (!playerDataManager.get()) playerDataManager = PlayerDataManager::instance;
  if (!inventoryManager.get()) inventoryManager = InventoryManager::Instance;
  if (!playerEnergyManager.get()) playerEnergyManager = PlayerEnergyManager::instance;
  if (!generalCanvasManager.get()) generalCanvasManager = PanelHub::Current();
}

// An empty refusal text means there is no objection. With any text, SpendCurrency is not reached
// and the result is false. Callers that have already reported their refusal pass an empty string.
bool TransactionManager::Pay(Cost cost, const std::string& refusal) {
  if (!refusal.empty()) {
    eng::Log::DebugWarning("<color=red>REFUSED WITHOUT CHARGE: " + refusal + "</color>");
    return false;
  }
  bool paid = false;
  CurrencyClass::SpendCurrency(cost, paid);
  return paid;
}

// ---- tools -------------------------------------------------------------------

void TransactionManager::RepairSlingshot(Cost repairCost, bool& isSucced) {
  TakeManagers();
  PlayerDataManager* data = playerDataManager.get();
  // The null test comes first because the durability test needs the manager. Full durability
  // counts as a refusal, so a repair that would change nothing costs nothing.
  std::string refusal = !data                          ? "NO PLAYER DATA MANAGER"
                        : data->IsSlingshotHealthMax() ? "SLINGSHOT DURABILITY IS FULL"
                                                       : "";
  isSucced = Pay(repairCost, refusal);
  if (!isSucced) return eng::Log::Debug("<color=red>Repair Slingshot FAILED</color>");
  // data cannot be null here: a null manager produced a refusal text, and Pay returned false for
  // it.
  data->RepairSlingshotHealth();
  // The repair and its price are written one after the other, so that the store does not keep one
  // without the other until a later save.
  WriteNow(SaveAreaId::PlayerData);
  WriteNow(SaveAreaId::Currency);
}

void TransactionManager::RepairLasso(Cost repairCost, bool& isSucced) {
  TakeManagers();
  PlayerDataManager* data = playerDataManager.get();
  // The same order as for the slingshot: manager first, then durability, and either text stops the
  // payment.
  std::string refusal = !data ? "NO PLAYER DATA MANAGER" : data->IsLassoHealthMax() ? "LASSO DURABILITY IS FULL" : "";
  isSucced = Pay(repairCost, refusal);
  if (!isSucced) return eng::Log::Debug("<color=red>Repair Lasso FAILED</color>");
  data->RepairLassoHealth();
  WriteNow(SaveAreaId::PlayerData);
  WriteNow(SaveAreaId::Currency);
}

void TransactionManager::UpgradeLassoLevel(Cost upgradeCost, bool& isSucced) {
  TakeManagers();
  PlayerDataManager* data = playerDataManager.get();
  // The last level is a refusal, because LevelUpLasso runs after the money is gone.
  std::string refusal = !data ? "NO PLAYER DATA MANAGER" : data->IsLassoLevelMax() ? "LASSO IS AT ITS LAST LEVEL" : "";
  isSucced = Pay(upgradeCost, refusal);
  if (!isSucced) return eng::Log::Debug("<color=red>Level Up LASSO FAILED</color>");
  data->LevelUpLasso();
  WriteNow(SaveAreaId::PlayerData);
  WriteNow(SaveAreaId::Currency);
}

void TransactionManager::UpgradeSlingshotLevel(Cost upgradeCost, bool& isSucced) {
  TakeManagers();
  PlayerDataManager* data = playerDataManager.get();
  // The level limit is tested before the price is taken, as for the lasso.
  std::string refusal = !data                         ? "NO PLAYER DATA MANAGER"
                        : data->IsSlingshotLevelMax() ? "SLINGSHOT IS AT ITS LAST LEVEL"
                                                      : "";
  isSucced = Pay(upgradeCost, refusal);
  if (!isSucced) return eng::Log::Debug("<color=red>Level Up SLINGSHOT FAILED</color>");
  data->LevelUpSlingshot();
  WriteNow(SaveAreaId::PlayerData);
  WriteNow(SaveAreaId::Currency);
}

// ---- world unlocks -------------------------------------------------------------

void TransactionManager::UnlockItemInWorld(const ShopItemDataSO* itemData, Cost cost, bool& buySucced) {
  TakeManagers();
  PlayerDataManager* data = playerDataManager.get();
  // The casts pick the kind of slot, and a null entry leaves both pointers null. The unlocker is
  // looked up just for the kind at hand.
  auto* farm = dynamic_cast<const ShopItemDataSO_FarmSlot*>(itemData);
  auto* pen = dynamic_cast<const ShopItemDataSO_ShelterSlot*>(itemData);
  FarmUnlocker* farms = farm ? FindInWorld<FarmUnlocker>() : nullptr;
  ShelterUnlocker* pens = pen ? FindInWorld<ShelterUnlocker>() : nullptr;
  // The first matching reason wins. A missing unlocker is refused together with a slot it will not
  // unlock, so data and farms or pens can be used without another null test once the payment has
  // gone through.
  std::string refusal;
  if (!itemData)
    refusal = "NO ENTRY";
  else if ((farm || pen) && !data)
    refusal = "NO PLAYER DATA MANAGER";
  else if (farm && (!farms || !farms->CanUnlockFarm(farm)))
    refusal = "FARM SLOT " + farm->id + " CANNOT BE UNLOCKED";
  else if (pen && (!pens || !pens->CanUnlockShelter(pen)))
    refusal = "PEN SLOT " + pen->id + " CANNOT BE UNLOCKED";
  // The refusal is told here with a toast, so Pay is not called for it and the reason is logged
  // once.
  if (!refusal.empty()) {
    deliverability::Tell(Refusal::Of(Refusal::Kind::Unavailable, EntryName(itemData), refusal),
                         deliverability::Context::Purchase);
    buySucced = false;
  } else {
    buySucced = Pay(cost, "");
  }
  if (!buySucced) return eng::Log::Debug("<color=red>UNLOCK " + EntryName(itemData) + " FAILED</color>");

  // A farm slot brings its default skin along, which is unlocked and shown before the slot itself
  // is opened. The currency area is written at the end for both slot kinds.
  if (farm) {
    data->UnlockSkin(farm->defaultSkinToGetWhenFirstUnlocked.get());
    BoughtPopUpFeedback(farm->defaultSkinToGetWhenFirstUnlocked.get(), 1);
    farms->UnlockFarm(farm, true);
    WriteNow(SaveAreaId::PlayerData);
    WriteNow(SaveAreaId::Farm);
  } else if (pen) {
    data->UnlockSkin(pen->defaultSkinToGetWhenFirstUnlocked.get());
    BoughtPopUpFeedback(pen->defaultSkinToGetWhenFirstUnlocked.get(), 1);
    pens->UnlockShelter(pen);
    // The skin is kept in the player data and the slot in the shelter area, so both are written.
    WriteNow(SaveAreaId::PlayerData);
    WriteNow(SaveAreaId::Shelter);
  }
  // Any other kind (a pen skin from the pen-skin panel) is only paid here;
  // the panel applies it.
  WriteNow(SaveAreaId::Currency);
}

// ---- shop ----------------------------------------------------------------------

Refusal TransactionManager::WhyUndeliverable(const ShopItemDataSO* itemData) const {
  using K = Refusal::Kind;
  if (!itemData) return Refusal::Of(K::Unavailable, "", "NO ENTRY");
  const std::string name = EntryName(itemData);
  // The player knows the good by the entry's name; a check that has no name
  // for it (missing data) takes that one.
  auto named = [&name](Refusal r) {
    // Covers checks such as the one for a missing dino, which return an empty name. A name that is
    // already set is kept.
    if (r && r.good.empty()) r.good = name;
    return r;
  };
  // Tested ahead of the casts, so a flagged entry is judged by its pool, whatever its class.
  if (itemData->isGachaItem) {
    bool anyEntry = false;
    // Empty places in the pool are allowed as long as one entry is set: {null, A} passes here and
    // {null, null} is refused.
    for (const auto& e : itemData->gachaItems) anyEntry = anyEntry || e.get();
    if (!anyEntry) return Refusal::Of(K::Unavailable, name, "GACHA " + name + " HAS AN EMPTY POOL");
    // A roll pays out only a dino, an item or a skin; a pool that could
    // draw anything else would take the price for nothing.
    for (const auto& e : itemData->gachaItems)
      if (e && !dynamic_cast<const ShopItemDataSO_Dino*>(e.get()) &&
          !dynamic_cast<const ShopItemDataSO_Item*>(e.get()) && !dynamic_cast<const ShopItemDataSO_Skin*>(e.get()))
        return Refusal::Of(K::Unavailable, name,
                           "GACHA " + name + " CAN DRAW " + e->id + ", WHICH A ROLL CANNOT GRANT");
    // BuyShopItem calls the roller without a null test of its own and relies on this check.
    if (!FindInWorld<GachaRoller>()) return Refusal::Of(K::Unavailable, name, "NO GACHA TO ROLL " + name);
    return {};
  }
  if (auto* dino = dynamic_cast<const ShopItemDataSO_Dino*>(itemData))
    return named(deliverability::Dino(dino->dinoData.get()));
  if (auto* pack = dynamic_cast<const ShopItemDataSO_Item*>(itemData)) {
    // A pack with amount 0 is refused, since the price would buy no units.
    if (pack->amount < 1) return Refusal::Of(K::Unavailable, name, name + " HAS NO ITEMS");
    return named(deliverability::ItemsInBag(pack->itemData.get(), inventoryManager.get()));
  }
  if (auto* skin = dynamic_cast<const ShopItemDataSO_Skin*>(itemData))
    return named(deliverability::Skin(skin->skinData.get(), playerDataManager.get()));
  if (auto* pack = dynamic_cast<const ShopItemDataSO_Currency*>(itemData)) {
    // The sum is read from the Cost inside the entry, so an amount of 0 is refused and 1 is
    // enough.
    if (pack->itemWillGet.amount < 1) return Refusal::Of(K::Unavailable, name, name + " GIVES NO MONEY");
    return {};
  }
  // Farm and pen slots are unlocked in the world, never bought in the shop.
  if (dynamic_cast<const ShopItemDataSO_FarmSlot*>(itemData) ||
      dynamic_cast<const ShopItemDataSO_ShelterSlot*>(itemData))
    return Refusal::Of(K::NotSoldInShop, name, name + " (" + itemData->id + ") CANNOT BE BOUGHT IN THE SHOP");
  // An unknown kind has to be refused here: BuyShopItem has no grant branch for it and would
  // otherwise take the price and give nothing.
  return Refusal::Of(K::Unavailable, name, name + " (" + itemData->id + ") CANNOT BE BOUGHT IN THE SHOP");
}

Refusal TransactionManager::WhyDrawUndeliverable(const ShopItemDataSO* drawn) const {
  // The same checks as a purchase of the drawn entry, except that a roll
  // grants one unit of an item pack, never the whole pack.
  if (auto* pack = dynamic_cast<const ShopItemDataSO_Item*>(drawn)) {
    // The pack's amount is not looked at, because the roll hands out a single unit. A pack of 5 in
    // a pool is checked, and later granted, as 1.
    Refusal r = deliverability::ItemsInBag(pack->itemData.get(), inventoryManager.get());
    if (r && r.good.empty()) r.good = EntryName(drawn);
    return r;
  }
  // A null draw fails the cast above and arrives here, before WhyUndeliverable could report it as
  // a missing entry.
  if (!drawn) return Refusal::Of(Refusal::Kind::Unavailable, "", "THE ROLL DREW NOTHING");
  return WhyUndeliverable(drawn);
}

void TransactionManager::BuyShopItem(const ShopItemDataSO* itemData, bool isDiamondBuy, bool& buySucced) {
  TakeManagers();
  // From here on, a false refusal means that the entry exists and that the managers its kind needs
  // were found. The branches below use them on that ground.
  Refusal refusal = WhyUndeliverable(itemData);
  auto context = deliverability::Context::Purchase;
  // A roll is drawn before it is paid for, and paid for only when what it
  // drew can be handed over: otherwise the price would go for nothing.
  const ShopItemDataSO* drawn = nullptr;
  if (!refusal && itemData->isGachaItem) {
    std::vector<const ShopItemDataSO*> pool;
    for (const auto& e : itemData->gachaItems)
      if (e) pool.push_back(e.get());
    // The pool holds no null entries and at least one real one, because the check above refused an
    // empty pool.
    drawn = FindInWorld<GachaRoller>()->DrawGacha(pool);
    // If the draw is a skin the player already owns, this gives AlreadyOwned, the context changes
    // the toast to the gacha wording, and Pay is not reached.
    refusal = WhyDrawUndeliverable(drawn);
    context = deliverability::Context::GachaDraw;
  }
  if (refusal) {
    deliverability::Tell(refusal, context);
    buySucced = false;
  } else if (itemData->isRewadedAdsItem) {
    // The ad stands in for the price, but the checks above still apply, so an ad entry can be
    // refused too.
    buySucced = true;
  } else {
    // Pay can still return false when the spending fails. The purchase then ends in the failure
    // branch with nothing granted.
    buySucced = Pay(itemData->GetCost(isDiamondBuy), "");
  }

  if (buySucced) {
    // The gacha flag is tested before the class here as well, matching WhyUndeliverable. The other
    // branches grant directly.
    if (itemData->isGachaItem) {
      BuyShopGachaItem(itemData, drawn);
    } else if (auto* dino = dynamic_cast<const ShopItemDataSO_Dino*>(itemData)) {
      OwnedDinoRegistry::Find()->AddDino(dino->dinoData.get());
      AchievementClass::OnDinoBuy(dino->dinoData.get());
    } else if (auto* pack = dynamic_cast<const ShopItemDataSO_Item*>(itemData)) {
      // The whole pack goes in with one call, and the achievement counts the same amount: a pack
      // of 5 adds 5 and counts 5.
      inventoryManager->AddItem(pack->itemData.get(), pack->amount);
      AchievementClass::OnItemCollected(pack->itemData.get(), pack->amount);
    } else if (auto* skin = dynamic_cast<const ShopItemDataSO_Skin*>(itemData)) {
      playerDataManager->UnlockSkin(skin->skinData.get());
    } else if (auto* money = dynamic_cast<const ShopItemDataSO_Currency*>(itemData)) {
      // GetReward also records the earned currency for achievements but shows no pop-up for money,
      // so the pop-up is raised separately below.
      RewardClass::GetReward(money->itemWillGet, 1);
    }
    eng::Log::Debug("<color=green>BUY " + EntryName(itemData) + " SUCCESS</color>");

    if (itemData->isGachaItem) {
      // The roll showed its own pop-up.
    } else if (auto* pack = dynamic_cast<const ShopItemDataSO_Item*>(itemData)) {
      BoughtPopUpFeedback(pack->itemData.get(), pack->amount);
    } else if (auto* dino = dynamic_cast<const ShopItemDataSO_Dino*>(itemData)) {
      BoughtPopUpFeedback(dino->dinoData.get(), 1);
    } else if (auto* skin = dynamic_cast<const ShopItemDataSO_Skin*>(itemData)) {
      BoughtPopUpFeedback(skin->skinData.get(), 1);
    } else if (auto* money = dynamic_cast<const ShopItemDataSO_Currency*>(itemData)) {
      BoughtPopUpFeedback(money->itemWillGet, 1);
    }
    QuestClass::ManualCompleteQuest(misi7BuyStegoniDino.get());
    QuestClass::ManualCompleteQuest(misi9CBuyStegoniDinoAgain.get());
    // Goods are written first and the currency right after this block. The currency save also runs
    // after a failed purchase.
    SaveGoodsWithPayment(itemData);
  } else {
    eng::Log::Debug("<color=red>BUY " + EntryName(itemData) + " FAILED</color>");
  }
  // Written even while automatic saves are off.
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveCurrency(false);
}

void TransactionManager::SaveGoodsWithPayment(const ShopItemDataSO* itemData) {
  // The goods go to the store in the same frame's write as the payment, past
  // the auto-save switch and the throttles.
  if (itemData->isGachaItem) {
    // A roll can grant a dino, an item or a skin, and the drawn entry is not passed in, so all
    // three areas are written. A currency entry needs no branch, because its goods are in the
    // currency save that follows.
    WriteNow(SaveAreaId::PlayerDino);
    WriteNow(SaveAreaId::Inventory);
    WriteNow(SaveAreaId::PlayerData);
  } else if (dynamic_cast<const ShopItemDataSO_Dino*>(itemData)) {
    WriteNow(SaveAreaId::PlayerDino);
  } else if (dynamic_cast<const ShopItemDataSO_Item*>(itemData)) {
    WriteNow(SaveAreaId::Inventory);
  } else if (dynamic_cast<const ShopItemDataSO_Skin*>(itemData)) {
    WriteNow(SaveAreaId::PlayerData);
  }
}

void TransactionManager::BuyShopGachaItem(const ShopItemDataSO* itemGachaContainer, const ShopItemDataSO* drawn) {
  GachaRoller* gacha = FindInWorld<GachaRoller>();
  if (!gacha || !itemGachaContainer) return;
  // Built with the same filter as the pool that was drawn from. The earlier draw goes along with
  // it, so the roll plays the entry that was checked and paid for.
  std::vector<const ShopItemDataSO*> pool;
  for (const auto& e : itemGachaContainer->gachaItems)
    if (e) pool.push_back(e.get());
  gacha->OpenGacha(pool, drawn);
}

// Grants the drawn entry as well as showing it, one unit at a time. BuyShopItem therefore adds
// neither goods nor a pop-up of its own for a roll; doing so would give the prize twice.
void TransactionManager::GachaPopUpFeedback(const ShopItemDataSO* itemData) {
  TakeManagers();
  if (auto* dino = dynamic_cast<const ShopItemDataSO_Dino*>(itemData)) {
    if (OwnedDinoRegistry* registry = OwnedDinoRegistry::Find()) registry->AddDino(dino->dinoData.get());
    BoughtPopUpFeedback(dino->dinoData.get(), 1);
  } else if (auto* pack = dynamic_cast<const ShopItemDataSO_Item*>(itemData)) {
    if (InventoryManager* bag = inventoryManager.get()) bag->AddItem(pack->itemData.get(), 1);
    BoughtPopUpFeedback(pack->itemData.get(), 1);
  } else if (auto* skin = dynamic_cast<const ShopItemDataSO_Skin*>(itemData)) {
    if (PlayerDataManager* data = playerDataManager.get()) data->UnlockSkin(skin->skinData.get());
    BoughtPopUpFeedback(skin->skinData.get(), 1);
  }
}

// ---- sales ------------------------------------------------------------

void TransactionManager::SellItem(const ItemData* itemToSell, int amount) {
  TakeManagers();
  InventoryManager* bag = inventoryManager.get();
  if (!bag || !itemToSell) return;
  // Selling 4 with 3 in the bag shows the toast and sells none; there is no partial sale.
  if (bag->GetItemAmount(itemToSell) < amount) {
    if (NotificationManager* toasts = NotificationManager::instance.get())
      toasts->AddWarningToQueue(LoadLocalize::LoadString(messageItemsInsufficient, "Items insufficient"));
    return;
  }
  Cost total = itemToSell->soldPrice;
  // total starts as a copy of the price, so it keeps the currency type. Selling 3 at 20 each makes
  // 60.
  total.amount = amount > 0 ? CurrencyManager::SaturatingMul(amount, itemToSell->soldPrice.amount) : 0;
  bag->DecreaseItem(itemToSell, amount);
  // The money is granted here, and the next call just shows it.
  RewardClass::GetReward(total, 1);
  RewardClass::GetRewardOnlyUINoData(total, 1);
}

// ---- battle pass --------------------------------------------------------

void TransactionManager::ClaimBattlePassReward(const BattlePassDataSO* data, bool& isSuccess) {
  // Set first, so that each early return below leaves the claim marked as failed.
  isSuccess = false;
  BattlePassManager* pass = BattlePassManager::Instance.get();
  if (!pass || !data) return eng::Log::DebugWarning("NO BATTLE PASS TO CLAIM FROM");
  // Asked before the points, so a prize taken earlier is reported as claimed even if the points
  // would not be enough.
  if (pass->IsClaimed(data)) return eng::Log::Debug("<color=red>" + data->battlePassID + " IS ALREADY CLAIMED</color>");
  if (!CurrencyClass::CheckBattlePassPoinEnough(data)) return eng::Log::Debug("Poin Not Enough");
  // The mark is set only for a prize that can be handed over.
  if (Refusal refusal = RewardClass::WhyUndeliverable(data->reward))
    return deliverability::Tell(refusal, deliverability::Context::Claim);
  // The pass has the last word: its result is what the caller receives.
  isSuccess = pass->ClaimReward(data);
}

// ---- pop-ups -----------------------------------------------------------------------

void TransactionManager::BoughtPopUpFeedback(const ItemData* item, int amount) {
  // Builds a record for display and sends it straight to the hub. Going through
  // RewardClass::GetReward would grant the goods a second time.
  RewardData r;
  r.rewardType = REWARD_TYPE::ITEM;
  r.amount = amount;
  r.itemReward = eng::AssetRef<ItemData>(item);
  if (PanelHub* hub = PanelHub::Current()) hub->PopUpReward(r);
}

void TransactionManager::BoughtPopUpFeedback(const DinoDataSO* dino, int amount) {
  RewardData r;
  r.rewardType = REWARD_TYPE::DINO;
  r.amount = amount;
  r.dinoReward = eng::AssetRef<DinoDataSO>(dino);
  if (PanelHub* hub = PanelHub::Current()) hub->PopUpReward(r);
}

void TransactionManager::BoughtPopUpFeedback(const SkinDataSO* skin, int amount) {
  RewardData r;
  r.rewardType = REWARD_TYPE::SKIN;
  r.amount = amount;
  r.skinReward = eng::AssetRef<SkinDataSO>(skin);
  if (PanelHub* hub = PanelHub::Current()) hub->PopUpReward(r);
}

// The second argument is ignored, because the sum is inside cost. A Cost of 500 is shown through
// currencyReward, with the record's own amount fixed at 1.
void TransactionManager::BoughtPopUpFeedback(Cost cost, int /*amount*/) {
  RewardData r;
  r.rewardType = REWARD_TYPE::CURRENCY;
  r.amount = 1;
  r.currencyReward = cost;
  if (PanelHub* hub = PanelHub::Current()) hub->PopUpReward(r);
}

// The false asks for the gold price, which is not read for an entry flagged as a rewarded-ad item.
// Without a transaction manager the result stays false.
void WatchAdsClass::WatchRewardedAdsShop(const ShopItemDataSO* shop, bool& isSucced) {
  isSucced = false;
  if (TransactionManager* tm = TransactionManager::instance.get()) tm->BuyShopItem(shop, false, isSucced);
  eng::Log::DebugWarning(std::string("SUKSES: ") + (isSucced ? "True" : "False"));
}
