/*
 * Overrides the hubs' virtual calls so that they write a short line of text to a CallLog instead
 * of acting. A test points the recorders it uses at one log before the first call, then compares
 * the lines or counts them by their opening words. Quest queries are the exception: they are
 * answered from lists the test fills and leave no line.
 */
#pragma once
// Recording stand-ins for the hubs later subsystems fill in: the panel hub,
// the achievement and quest engines and the owned-dino registry. Every call
// lands in one shared list, so a test can check the order of calls across
// hubs.
#include <string>
#include <vector>

#include "economy/OwnedDinoRegistry.h"
#include "quests/AchievementClass.h"
#include "quests/QuestClass.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/UIVFXManager.h"

struct CallLog {
  std::vector<std::string> calls;
  // Counts lines that begin with the prefix; a match further in does not count. A prefix ending in
  // a number also takes longer numbers: "player level 1" counts "player level 12" too.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

class RecordingCanvas : public GeneralCanvasManager {
 public:
  // Not owned, and used without a null check, so it must be set before a call arrives.
  CallLog* log = nullptr;
  void OpenNotEnoughCurrency() override { log->calls.push_back("not enough panel"); }
  void PopUpReward(const RewardData& r) override {
    // The enum value indexes the name table, so the table must follow the enum's order.
    log->calls.push_back("popup " + std::string(eng::EnumNames<REWARD_TYPE>::names()[static_cast<int>(r.rewardType)]) +
                         " x" + std::to_string(r.amount));
  }
  // Starts with the same word as the other overload, so counting "popup" covers both.
  void PopUpReward(const std::string& title, const std::string& icon, int amount) override {
    log->calls.push_back("popup " + title + " " + icon + " x" + std::to_string(amount));
  }
};

class RecordingVfx : public UIVFXManager {
 public:
  CallLog* log = nullptr;
  // Only the amount is kept: a burst of 25 logs "vfx 25" whatever its currency or object.
  void ShowVFXBurst(Cost cost, eng::GameObject*) override {
    log->calls.push_back("vfx " + std::to_string(cost.amount));
  }
};

// One component plays all three hubs, so a single object shows how their calls interleave.
class RecordingEngines : public eng::Component,
                         public AchievementHubTarget,
                         public QuestHubTarget,
                         public OwnedDinoRegistry {
 public:
  CallLog* log = nullptr;
  // Quests are matched by pointer, so a test must add the very asset the code asks about.
  std::vector<const QuestDataSO*> completed;
  std::vector<const QuestDataSO*> active;

  void Note(std::string s) { log->calls.push_back(std::move(s)); }
  static std::string Id(const eng::Asset* a) { return a ? a->id : "null"; }

  void OnCurrencyEarn(Cost cost) override { Note("earn " + CurrencyText(cost.currencyType, cost.amount)); }
  void OnItemCollected(const ItemData* item, int amount) override {
    Note("collected " + Id(item) + " " + std::to_string(amount));
  }
  void OnDinoKilled(const DinoDataSO* d) override { Note("killed " + Id(d)); }
  // Differs from OnDinoCaptured below by its spelling as well as its hub; the two prefixes tell
  // the achievement call from the quest call.
  void OnDinoCaptrued(const DinoDataSO* d) override { Note("achievement captured " + Id(d)); }
  void OnDinoBuy(const DinoDataSO* d) override { Note("bought " + Id(d)); }
  void OnPlayerLevelUp(int level) override { Note("player level " + std::to_string(level)); }
  void OnSlingshotLevelUp(int level) override { Note("slingshot level " + std::to_string(level)); }
  void OnLassoLevelUp(int level) override { Note("lasso level " + std::to_string(level)); }

  void OnDinoCaptured(const DinoDataSO* d) override { Note("quest captured " + Id(d)); }
  // Only logs: IsQuestCompleted stays false for this quest until the test adds it to the completed
  // list.
  void ManualSetCompleteQuest(const QuestDataSO* q) override { Note("complete quest " + Id(q)); }
  bool IsQuestCompleted(const QuestDataSO* q) const override {
    return std::find(completed.begin(), completed.end(), q) != completed.end();
  }
  bool IsQuestActive(const QuestDataSO* q) const override {
    return std::find(active.begin(), active.end(), q) != active.end();
  }

  void AddDino(const DinoDataSO* d) override { Note("add dino " + Id(d)); }
};
