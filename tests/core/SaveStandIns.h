/*
 * Two components stand in for the game's save owners. The Get...ToSave methods return copies of
 * plain public fields, so a test sets the fields and lets the save side read them. The Load
 * methods work the other way: they overwrite the fields and then append one short text line to a
 * LoadRecorder. Both components can point at the same recorder, and its list then shows the order
 * of the loads across all areas.
 */
#pragma once
// Stand-ins for the managers that own the saved areas: they hold values,
// hand them to the save manager, and record every load call in order.
#include <string>
#include <vector>

#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

// Entries stand in call order, so comparing the whole list checks both what was loaded and when.
struct LoadRecorder {
  std::vector<std::string> calls;
};

// Every area but farms and pens.
class CoreAreas : public eng::Component,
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
                  public RedeemCodeSaveArea,
                  public LocaleSaveArea {
 public:
  // Set by the test and not owned. While it is null, loads still store their values but leave no
  // line.
  LoadRecorder* rec = nullptr;
  std::vector<ItemDataStatus> items;
  std::vector<DinoStatus> dinos;
  std::vector<DinoDexStatus> dex;
  // The six numbers all differ, so two values swapped on the way through a save show up in the
  // "player" line.
  PlayerDataValues player{"Rani", 1, 2, 30, 40, 50, 60, {}};
  CurrencyValues currency{100, 5, 0, 0};
  ExpeditionValues expedition;
  PlayerProgressValues progress{1, 0, 100};
  PlayerHungerValues hunger{80, 100};
  PlayerEnergyValues energy{20, 20};
  std::vector<BattlePassClaim> claims;
  QuestValues quests;
  AchievementValues achievements;
  std::vector<RedeemCodeStatus> codes;
  std::string locale = "id";
  // Set by a test to make the currency load throw, as an owner that rejects its saved values
  // would.
  bool failCurrencyLoad = false;

  void Note(std::string s) {
    if (rec) rec->calls.push_back(std::move(s));
  }

  std::vector<ItemDataStatus> GetItemsToSave() const override { return items; }
  void LoadInventory(std::vector<ItemDataStatus> v) override {
    items = std::move(v);
    // The size is read from the member because v has already been moved from.
    Note("inventory " + std::to_string(items.size()));
  }
  std::vector<DinoStatus> GetDinosToSave() const override { return dinos; }
  void LoadPlayerDino(std::vector<DinoStatus> v) override {
    dinos = std::move(v);
    Note("dinos " + std::to_string(dinos.size()));
  }
  std::vector<DinoDexStatus> GetDexToSave() const override { return dex; }
  void Load(std::vector<DinoDexStatus> v) override {
    dex = std::move(v);
    Note("dex " + std::to_string(dex.size()));
  }
  PlayerDataValues GetPlayerDataToSave() const override { return player; }
  // The name arrives by its own call, apart from the tool levels. The quotes in the line keep an
  // empty name visible, as name ''.
  void SetPlayerName(const std::string& name) override {
    player.playerName = name;
    Note("name '" + name + "'");
  }
  // Only the two levels and the skins are stored. The health and max numbers go into the recorded
  // line alone, so a test checks them there: levels 3 and 4, healths 9 and 8, maxima 10 and 12 and
  // no skins give "player 3 4 9 8 10 12 skins 0".
  void Load(int lassoLevel, int slingshotLevel, int lassoHealth, int slingshotHealth, int lassoMax, int slingshotMax,
            std::vector<SkinOwned> skins) override {
    player.lassoLevel = lassoLevel;
    player.slingshotLevel = slingshotLevel;
    player.skins = std::move(skins);
    Note("player " + std::to_string(lassoLevel) + " " + std::to_string(slingshotLevel) + " " +
         std::to_string(lassoHealth) + " " + std::to_string(slingshotHealth) + " " + std::to_string(lassoMax) + " " +
         std::to_string(slingshotMax) + " skins " + std::to_string(player.skins.size()));
  }
  CurrencyValues GetCurrencyToSave() const override { return currency; }
  void Load(int gold, int diamond, int playerPoin, int battlePassPoin) override {
    // Thrown before anything is assigned or noted, so a refused load keeps the old currency and
    // leaves no line.
    if (failCurrencyLoad) throw std::runtime_error("currency owner refused the values");
    currency = {gold, diamond, playerPoin, battlePassPoin};
    Note("currency " + std::to_string(gold) + " " + std::to_string(diamond) + " " + std::to_string(playerPoin) + " " +
         std::to_string(battlePassPoin));
  }
  ExpeditionValues GetExpeditionToSave() const override { return expedition; }
  // The line carries the two counters only. A test that cares about the beaten list reads the
  // expedition field.
  void Load(int kill, int captured, std::vector<ExpeditionDinoBeaten> beaten) override {
    expedition = {kill, captured, std::move(beaten)};
    Note("expedition " + std::to_string(kill) + " " + std::to_string(captured));
  }
  PlayerProgressValues GetProgressToSave() const override { return progress; }
  void Load(int level, int exp, int maxExp) override {
    progress = {level, exp, maxExp};
    Note("progress " + std::to_string(level) + " " + std::to_string(exp) + " " + std::to_string(maxExp));
  }
  PlayerHungerValues GetHungerToSave() const override { return hunger; }
  void Load(float current, float max) override {
    hunger = {current, max};
    // The cast drops the fraction and keeps the text short: 79.9 is noted as 79, while the field
    // keeps 79.9.
    Note("hunger " + std::to_string(static_cast<int>(current)) + " " + std::to_string(static_cast<int>(max)));
  }
  PlayerEnergyValues GetEnergyToSave() const override { return energy; }
  // This overload differs from the hunger one only by int against float. A direct call on this
  // class that mixes the two types would be ambiguous.
  void Load(int current, int max) override {
    energy = {current, max};
    Note("energy " + std::to_string(current) + " " + std::to_string(max));
  }
  std::vector<BattlePassClaim> GetClaimsToSave() const override { return claims; }
  void Load(std::vector<BattlePassClaim> v) override {
    claims = std::move(v);
    Note("battlepass " + std::to_string(claims.size()));
  }
  QuestValues GetQuestsToSave() const override { return quests; }
  void Load(std::vector<QuestStatus> all, std::vector<QuestStatus> active) override {
    quests = {std::move(all), std::move(active)};
    // The full list is counted first, then the active one, matching the order of the parameters.
    Note("quests " + std::to_string(quests.allQuest.size()) + " " + std::to_string(quests.allActiveQuest.size()));
  }
  AchievementValues GetAchievementsToSave() const override { return achievements; }
  void Load(int buy, int gold, int diamond, int butch, int kill, int capture, std::vector<DinoAchievementStatus> d,
            std::vector<ItemAchievementStatus> i, std::vector<AchievementStatus> all,
            std::vector<AchievementStatus> active) override {
    // The values are filled by position, so this order has to follow the member order of
    // AchievementValues.
    achievements = {buy,     gold,         diamond,      butch,          kill,
                    capture, std::move(d), std::move(i), std::move(all), std::move(active)};
    // Of the counters only buy and gold are noted, followed by the size of the full status list.
    // The others are checked through the field.
    Note("achievements " + std::to_string(buy) + " " + std::to_string(gold) + " lists " +
         std::to_string(achievements.allStatus.size()));
  }
  std::vector<RedeemCodeStatus> GetCodesToSave() const override { return codes; }
  void Load(std::vector<RedeemCodeStatus> v) override {
    codes = std::move(v);
    Note("codes " + std::to_string(codes.size()));
  }
  std::string GetCurrentLocale() const override { return locale; }
  void Load(const std::string& l) override {
    locale = l;
    Note("locale " + l);
  }
};

// Farms and pens sit in a component of their own, so a test can bring them into the world
// separately from the other areas.
class RanchAreas : public eng::Component, public FarmSaveArea, public ShelterSaveArea {
 public:
  LoadRecorder* rec = nullptr;
  std::vector<FarmStatus> farms;
  std::vector<ShelterStatus> shelters;

  std::vector<FarmStatus> GetFarmsToSave() const override { return farms; }
  void Load(std::vector<FarmStatus> v) override {
    farms = std::move(v);
    if (rec) rec->calls.push_back("farms " + std::to_string(farms.size()));
  }
  std::vector<ShelterStatus> GetSheltersToSave() const override { return shelters; }
  void Load(std::vector<ShelterStatus> v) override {
    shelters = std::move(v);
    if (rec) rec->calls.push_back("shelters " + std::to_string(shelters.size()));
  }
};
