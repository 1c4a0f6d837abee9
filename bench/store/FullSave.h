/*
 * Holds sample data for every saved area in one component and hands it to the saving code through
 * the area interfaces it implements. Fill creates the records and Stamp then alters a few numbers
 * in place. The getters return copies, and dinos, quests and achievements can also be had as views
 * built on the members themselves. Fill has to run before the first save, or most lists are still
 * empty. The load functions do nothing, so the data changes only through Fill, Stamp and direct
 * access to the public fields.
 */
#pragma once
// A full save as the game holds it some weeks in: 200 owned dinos, three
// pens, two farms, the quest and achievement lists and every smaller area,
// kept by one owner of every saved area the way the game's managers keep
// them (the owned dinos behind shared pointers, each pen and farm a record),
// showing the dinos, quests and achievements in place as the game's managers
// do.
#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

// Several areas call their loader Load, and only the parameter lists tell these apart. A further
// area whose Load took the same parameters as one here would be overridden by that same function,
// so compare the lists before adding one.
class FullSaveOwners : public eng::Component,
                       public InventorySaveArea,
                       public PlayerDinoSaveArea,
                       public DinoDexSaveArea,
                       public PlayerDataSaveArea,
                       public CurrencySaveArea,
                       public ExpeditionProgressSaveArea,
                       public PlayerProgressSaveArea,
                       public PlayerHungerSaveArea,
                       public PlayerEnergySaveArea,
                       public BattlePassSaveArea,
                       public QuestSaveArea,
                       public AchievementSaveArea,
                       public FarmSaveArea,
                       public ShelterSaveArea,
                       public RedeemCodeSaveArea,
                       public LocaleSaveArea {
 public:
  std::vector<ItemDataStatus> items;
  std::vector<std::shared_ptr<DinoStatus>> dinos;
  std::vector<DinoDexStatus> dex;
  PlayerDataValues player;
  CurrencyValues currency{125000, 340, 12, 80};
  ExpeditionValues expedition;
  PlayerProgressValues progress{23, 1450, 3000};
  PlayerHungerValues hunger{71.5f, 100};
  PlayerEnergyValues energy{40, 50};
  std::vector<BattlePassClaim> claims;
  // Each quest is its own heap object, so its address stays the same when this vector grows.
  std::vector<std::unique_ptr<QuestStatus>> quests;
  // Non-owning pointers into quests. A quest dropped there has to be dropped here too, or this
  // list dangles.
  std::vector<QuestStatus*> activeQuests;
  AchievementValues achievements;
  std::vector<FarmStatus> farms;
  std::vector<ShelterStatus> pens;
  std::vector<RedeemCodeStatus> codes;
  std::string locale = "id";

  // Meant to run once per object: a second call would append to most lists again, while player,
  // expedition and achievements are assigned afresh.
  void Fill() {
    for (int i = 0; i < 20; ++i) items.push_back({{}, "item_" + std::to_string(i), 1 + i % 40, i});
    for (int i = 0; i < 200; ++i) {
      auto d = std::make_shared<DinoStatus>();
      d->dinoID = "dino_species_" + std::to_string(i % 30);
      d->dinoOwnID = "Xk29fQ" + std::to_string(1000 + i);
      // Every third dino has a name (0, 3, ... 198, so 67 of 200); the others save an empty
      // string.
      d->playerRenameDino = i % 3 ? "" : "Rexy " + std::to_string(i);
      d->isEverMet = d->isHaveTamed = true;
      // Dinos 0 to 23 live in pens, 24 and 25 work on the farms, and the other 174 do neither.
      d->isInShelter = i < 24;
      d->isWorking = i >= 24 && i < 26;
      d->level = 1 + i % 30;
      d->currentExp = 340;
      d->currentHunger = 62.5f;
      d->maxHunger = 100;
      d->currentHealth = 180;
      d->maxExp = 900;
      d->maxHealth = 220;
      // Eight dinos to a pen: dino 17 gets 17 / 8 = 2, and -1 marks a dino in no pen. The ID lists
      // of the pens below must follow the same split.
      d->kandangIndex = i < 24 ? i / 8 : -1;
      dinos.push_back(std::move(d));
    }
    for (int i = 0; i < 20; ++i) dex.push_back({"dino_species_" + std::to_string(i), i % 3 != 0});
    // This replaces the whole struct, skin list included, so it has to come before the loop that
    // adds skins.
    player = {"Ayu Lestari", 4, 3, 80, 60, 100, 80, {}};
    for (int i = 0; i < 8; ++i) player.skins.push_back({{}, "skin_" + std::to_string(i), i % 3 == 0, i == 0, 1, 0});
    expedition = {412, 226, {}};
    for (int i = 0; i < 20; ++i)
      expedition.specificDinoBeaten.push_back({"dino_species_" + std::to_string(i), i * 3, i});
    for (int i = 0; i < 20; ++i) claims.push_back({"bp_tier_" + std::to_string(i), i < 12});
    for (int i = 0; i < 40; ++i) {
      auto q = std::make_unique<QuestStatus>();
      q->questID = "misi" + std::to_string(i) + "_quest";
      // Quests 0 to 29 are completed and claimed, 30 to 37 active, and 38 and 39 neither.
      q->isActive = i >= 30 && i < 38;
      q->isCompleted = q->isClaimed = i < 30;
      q->currentProgress = i % 7;
      q->targetProgress = 10;
      // The pointer has to be taken before the move on the next line, which leaves q null.
      if (q->isActive) activeQuests.push_back(q.get());
      quests.push_back(std::move(q));
    }
    achievements = {14, 250000, 900, 31, 412, 226, {}, {}, {}, {}};
    for (int i = 0; i < 20; ++i)
      achievements.specificDinoStatuses.push_back({"dino_species_" + std::to_string(i), i, i, i % 4, i % 2, {}});
    for (int i = 0; i < 10; ++i) achievements.specificItemStatuses.push_back({"item_" + std::to_string(i), i * 3, {}});
    for (int i = 0; i < 24; ++i)
      achievements.allStatus.push_back({"ach_" + std::to_string(i), i >= 14 && i < 20, i < 14, i < 12, i, 100, {}});
    // Copies entries 14 to 19, the six that the loop above gave a true first flag. Being copies,
    // they don't follow later changes to allStatus.
    achievements.activeStatus.assign(achievements.allStatus.begin() + 14, achievements.allStatus.begin() + 20);
    // The farms name dinos Xk29fQ1024 and Xk29fQ1025, the two marked as working above.
    for (int i = 0; i < 2; ++i)
      farms.push_back({"farm_" + std::to_string(i), true, "skin_farm_berries", "Xk29fQ" + std::to_string(1024 + i),
                       1.5f, 12.25f, 4});
    for (int i = 0; i < 3; ++i) {
      ShelterStatus pen{"kandang_" + std::to_string(i), true, "skin_kandang_wood", {}, 2.5f, 120.75f};
      // Pen 2 lists Xk29fQ1016 to Xk29fQ1023, which are the dinos given kandangIndex 2.
      for (int k = 0; k < 8; ++k) pen.activeDinoIDs.push_back("Xk29fQ" + std::to_string(1000 + i * 8 + k));
      pens.push_back(std::move(pen));
    }
    for (int i = 0; i < 6; ++i) codes.push_back({"CODE" + std::to_string(i), i < 4});
  }

  // What changes between two saves in play: the dinos' experience, the
  // quests' progress, the wallet.
  void Stamp(int stamp) {
    for (auto& d : dinos) d->currentExp = stamp;
    // The remainder keeps progress below the target of 10: stamp 13 gives 3. Active quests change
    // too, since activeQuests points at the same objects.
    for (auto& q : quests) q->currentProgress = stamp % 10;
    // Counted from the fixed starting amount, not from the current one, so repeating a stamp
    // restores the same value.
    currency.gold = 125000 + stamp;
  }

  std::vector<ItemDataStatus> GetItemsToSave() const override { return items; }
  // The empty loaders let Fill run before the save manager's load on the first frame without its
  // records being replaced.
  void LoadInventory(std::vector<ItemDataStatus>) override {}
  std::vector<DinoStatus> GetDinosToSave() const override {
    std::vector<DinoStatus> out;
    out.reserve(dinos.size());
    for (const auto& d : dinos) out.push_back(*d);
    return out;
  }
  // Built straight from the vector of shared pointers, whereas GetDinosToSave copies all 200
  // records on each call.
  std::optional<eng::RecordsView<DinoStatus>> DinosInPlace() const override {
    return eng::RecordsView<DinoStatus>(dinos);
  }
  void LoadPlayerDino(std::vector<DinoStatus>) override {}
  std::vector<DinoDexStatus> GetDexToSave() const override { return dex; }
  void Load(std::vector<DinoDexStatus>) override {}
  PlayerDataValues GetPlayerDataToSave() const override { return player; }
  void SetPlayerName(const std::string&) override {}
  void Load(int, int, int, int, int, int, std::vector<SkinOwned>) override {}
  CurrencyValues GetCurrencyToSave() const override { return currency; }
  void Load(int, int, int, int) override {}
  ExpeditionValues GetExpeditionToSave() const override { return expedition; }
  void Load(int, int, std::vector<ExpeditionDinoBeaten>) override {}
  PlayerProgressValues GetProgressToSave() const override { return progress; }
  void Load(int, int, int) override {}
  PlayerHungerValues GetHungerToSave() const override { return hunger; }
  void Load(float, float) override {}
  PlayerEnergyValues GetEnergyToSave() const override { return energy; }
  void Load(int, int) override {}
  std::vector<BattlePassClaim> GetClaimsToSave() const override { return claims; }
  void Load(std::vector<BattlePassClaim>) override {}
  // An active quest is copied into both lists, so after Fill a call makes 40 + 8 = 48 copies.
  QuestValues GetQuestsToSave() const override {
    QuestValues v;
    v.allQuest.reserve(quests.size());
    for (const auto& q : quests) v.allQuest.push_back(*q);
    v.allActiveQuest.reserve(activeQuests.size());
    for (const QuestStatus* q : activeQuests) v.allActiveQuest.push_back(*q);
    return v;
  }
  // Both views lead to the same quest objects, one through the owning pointers and one through the
  // raw ones.
  std::optional<QuestViews> QuestsInPlace() const override {
    return QuestViews{eng::RecordsView<QuestStatus>(quests), eng::RecordsView<QuestStatus>(activeQuests)};
  }
  void Load(std::vector<QuestStatus>, std::vector<QuestStatus>) override {}
  AchievementValues GetAchievementsToSave() const override { return achievements; }
  std::optional<AchievementViews> AchievementsInPlace() const override {
    // A reference, so that the views below are built on the member and not on a local copy that
    // ends with this call.
    const AchievementValues& a = achievements;
    return AchievementViews{a.dinoBuyTotal,
                            a.earnGoldTotal,
                            a.earnDiamondTotal,
                            a.butchDinoTotal,
                            a.allDinoKill,
                            a.allDinoCapture,
                            eng::RecordsView<DinoAchievementStatus>(a.specificDinoStatuses),
                            eng::RecordsView<ItemAchievementStatus>(a.specificItemStatuses),
                            eng::RecordsView<AchievementStatus>(a.allStatus),
                            eng::RecordsView<AchievementStatus>(a.activeStatus)};
  }
  void Load(int, int, int, int, int, int, std::vector<DinoAchievementStatus>, std::vector<ItemAchievementStatus>,
            std::vector<AchievementStatus>, std::vector<AchievementStatus>) override {}
  std::vector<FarmStatus> GetFarmsToSave() const override { return farms; }
  void Load(std::vector<FarmStatus>) override {}
  std::vector<ShelterStatus> GetSheltersToSave() const override { return pens; }
  void Load(std::vector<ShelterStatus>) override {}
  std::vector<RedeemCodeStatus> GetCodesToSave() const override { return codes; }
  void Load(std::vector<RedeemCodeStatus>) override {}
  std::string GetCurrentLocale() const override { return locale; }
  void Load(const std::string&) override {}
};
