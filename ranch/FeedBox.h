#pragma once
// Food kept per pen (a feed box's stacks) and the feeder that hands it to
// the penned dinos on the one-second tick of the play clock.
#include <vector>

#include "core/data/ItemData.h"
#include "engine/runtime/Runtime.h"

class PlayerDinoManager;
class TimeManager;

struct FeedStatus {
  eng::AssetRef<ItemData> feedData;
  int kandangIndex = 0;
  int slotIndex = 0;
  int amount = 0;

  bool IsEmpty() const { return amount <= 0; }
  void Add(int n) { amount += n; }
  void Decrease(int n) { amount -= n; }
};

class FeedBoxDatabase : public eng::Component {
 public:
  static inline eng::Handle<FeedBoxDatabase> Instance;

  eng::Event<> OnFeedBoxChange;
  // Slot numbers and this limit are shared by every pen.
  int maxFeedInFeedBox = 3;
  std::vector<FeedStatus> feeds;

  const std::vector<FeedStatus>& Feed() const { return feeds; }
  void SetFeed(std::vector<FeedStatus> list) { feeds = std::move(list); }

  void Awake() override { eng::ClaimPersistentSingleton(this, Instance); }
  // One unit of the food from the bag into the pen's stack (`amount` added).
  void AddFeed(const ItemData* food, int kandangIndex, int amount);
  void DecreaseFeed(const ItemData* food, int kandangIndex, int amount);
  void RemoveFeedToInventory(const ItemData* food, int kandangIndex, int amount);
  // The stack to fill; a new one (appended) when the pen has none of it.
  FeedStatus* GetFeedStatusToAdd(const ItemData* food, int kandangIndex, bool& isSlotMax);
  FeedStatus* GetFeedStatusToDecrease(const ItemData* food, int kandangIndex);
  std::vector<const ItemData*> GetListFeedData(int kandangIndex) const;

  static void Reflect(eng::FieldList<FeedBoxDatabase>& f) {
    f.Field("maxFeedInFeedBox", &FeedBoxDatabase::maxFeedInFeedBox);
  }
};

class FeedBoxManager : public eng::Component {
 public:
  static inline eng::Handle<FeedBoxManager> Instance;

  int intervalTime = 5;
  float currentIntervalTime = 0;
  eng::Handle<FeedBoxDatabase> feedBoxDatabase;
  eng::Handle<PlayerDinoManager> playerDinoManager;
  eng::Handle<TimeManager> timeManager;

  void Awake() override { eng::ClaimSceneSingletonIfEmpty(this, Instance); }
  void Start() override;
  void OnDestroy() override;

  void UpdateFeed();
  void RestoreTimeFeed();
  void GiveAllDinoFeed();

  static void Reflect(eng::FieldList<FeedBoxManager>& f) { f.Field("intervalTime", &FeedBoxManager::intervalTime); }

 private:
  eng::Subscription restoreSub_ = 0;
};
