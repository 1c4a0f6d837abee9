// World pickups and claimable objects: what the bag takes is what counts,
// a full bag drops single units, the spawner's tickets and counts, and
// claimed objects stay claimed across a restart.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTypes.h"
#include "player/InteractableDinoPoop.h"
#include "player/InteractableGameObjectToSave.h"
#include "player/ObjectPickup.h"
#include "player/PickableAreaSpawner.h"
#include "player/PlayerTypes.h"
#include "quests/QuestManager.h"
#include "tests/core/TempContent.h"
#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

// Each test builds its own Game, after SetUp has registered the types and written the template.
// Two Games opened one after the other on the same file stand for a restart.
struct Pickups : ::testing::Test {
  TempContent content;
  Assets a;
  std::filesystem::path file = FreshSaveFile();

  void SetUp() override {
    // The template below names its components by type, so the types are registered before a world
    // has to build one from it.
    eng::RegisterPhysicsTypes();
    RegisterPlayerTypes();
    // The stone's world object: a pickup authored with three (of no item:
    // the test's items are not content assets).
    content.Write("templates/items/stone.json", R"({"name": "Stone",
      "components": [{"type": "SphereCollider", "radius": 0.2},
                     {"type": "ObjectPickup", "amount": 3}]})");
    a.stone.Object = TemplateRef{"items/stone"};
  }
  ObjectPickup* PickupOf(Game& game, const ItemData* item, int amount) {
    auto* p = game.world.CreateGameObject("Pickup")->AddComponent<ObjectPickup>();
    p->_itemData = AssetRef<ItemData>(item);
    p->amount = amount;
    return p;
  }
  // Sums the number after the last space of each logged call that starts with "collected": calls
  // ending in " 1" and " 1" give 2. Such a call must end in a number, or std::stoi throws. Tests
  // clear the log first to count from a known point.
  int Collected(const Game& game) const {
    int n = 0;
    for (const auto& c : game.log.calls)
      if (c.rfind("collected", 0) == 0) n += std::stoi(c.substr(c.rfind(' ') + 1));
    return n;
  }
};

TEST_F(Pickups, APickupCountsOnlyWhatTheBagTookAndAFullBagDropsSingleUnits) {
  Game game(a, file);
  game.log.calls.clear();
  ObjectPickup* berries = PickupOf(game, &a.apple, 4);
  berries->Interact();
  // The picked-up object is looked for only after a frame has run.
  game.Step();
  EXPECT_EQ(game.bag->GetItemAmount(&a.apple), 4);
  EXPECT_EQ(Collected(game), 4);
  EXPECT_TRUE(game.world.FindObjectsOfType<ObjectPickup>().empty());

  // A bag without a free slot takes no new kind.
  game.bag->SetMaxInventorySlot(1);
  // The apples hold the one slot left. Clearing the log drops their 4, so the sum below is the
  // stones' alone.
  game.log.calls.clear();
  PickupOf(game, &a.stone, 2)->Interact();
  game.Step();
  EXPECT_EQ(game.bag->GetItemAmount(&a.stone), 0);
  EXPECT_EQ(Collected(game), 0);
  std::vector<ObjectPickup*> dropped = game.world.FindObjectsOfType<ObjectPickup>();
  // The refused pile of 2 is replaced by two objects. A pile that stayed behind would make this 3.
  ASSERT_EQ(dropped.size(), 2u);
  for (ObjectPickup* copy : dropped) {
    EXPECT_EQ(copy->amount, 1);  // not the template's three
    // The template names no item, so the item must have been set on the copy when it was dropped.
    EXPECT_EQ(copy->_itemData.get(), &a.stone);
  }

  // Once there is room, picking the copies up counts one each.
  game.bag->SetMaxInventorySlot(40);
  for (ObjectPickup* copy : dropped) copy->Interact();
  game.Step();
  EXPECT_EQ(game.bag->GetItemAmount(&a.stone), 2);
  // The log was not cleared after the refusal, which added 0, so the 2 is one for each copy.
  EXPECT_EQ(Collected(game), 2);
}

TEST_F(Pickups, AHeapWithAShovellingQuestIsOnlyShovelled) {
  Game game(a, file);
  QuestDataSO shovelQuest;
  shovelQuest.id = "misi_tai";
  auto* heap = game.world.CreateGameObject("Heap")->AddComponent<InteractableDinoPoop>();
  // The heap has an item as well as a quest, so the check with bare hands shows that the quest
  // keeps the item from being picked up.
  heap->_itemData = AssetRef<ItemData>(&a.apple);
  heap->misiShovlDinoPoop = &shovelQuest;
  heap->shovelReward.rewardType = REWARD_TYPE::CURRENCY;
  heap->shovelReward.currencyReward = {CURRENCY_TYPE::GOLD, 15};
  game.Step();
  heap->Interact();  // hands: nothing happens
  game.Step();
  EXPECT_EQ(game.bag->GetItemAmount(&a.apple), 0);
  EXPECT_FALSE(game.world.FindObjectsOfType<InteractableDinoPoop>().empty());

  game.pm->SelectTool(PlayerTool::kShovel);
  heap->Interact();
  // The reward and the heap's removal are checked after the shovelling has had time to end, not
  // right after the press.
  game.Run(1.5f);
  EXPECT_EQ(game.wallet->currentGold, 15);
  EXPECT_TRUE(game.world.FindObjectsOfType<InteractableDinoPoop>().empty());
}

TEST_F(Pickups, EachShovelledHeapAdvancesTheActiveShovellingQuestByOne) {
  Game game(a, file);
  QuestDataSO shovelQuest;
  shovelQuest.id = shovelQuest.questID = "misi_tai";
  auto* quests = game.world.CreateGameObject("QuestManager")->AddComponent<QuestManager>();
  // allQuest owns the record on the heap and activeQuests points to the same one, so this
  // reference stays good even if the vector grows.
  auto& record = *quests->allQuest.emplace_back(std::make_unique<QuestStatus>());
  record.questID = shovelQuest.questID;
  record.questData = &shovelQuest;
  record.isActive = true;
  // With a target of 2 the first heap must leave the quest open and the second must complete it.
  record.targetProgress = 2;
  quests->activeQuests.push_back(&record);
  auto heap = [&] {
    auto* h = game.world.CreateGameObject("Heap")->AddComponent<InteractableDinoPoop>();
    h->misiShovlDinoPoop = &shovelQuest;
    return h;
  };
  InteractableDinoPoop* first = heap();
  InteractableDinoPoop* second = heap();
  game.Step();
  game.pm->SelectTool(PlayerTool::kShovel);

  first->Interact();
  first->Interact();  // refused while the first shovelling runs: no step
  // Progress moves within Interact itself: no frame has run since the press.
  EXPECT_EQ(record.currentProgress, 1);
  EXPECT_FALSE(record.isCompleted);
  // Lets the first shovelling end, so that the second heap is not refused as the repeated press
  // was.
  game.Run(2.5f);
  second->Interact();
  EXPECT_EQ(record.currentProgress, 2);
  EXPECT_TRUE(record.isCompleted) << "the second heap reaches the target";
}

TEST_F(Pickups, TheSpawnerDealsTicketsByWeightAndItsUpperCountIsExclusive) {
  Game game(a, file);
  auto* spawner = game.world.CreateGameObject("Spawner")->AddComponent<PickableAreaSpawner>();
  // Keeps the spawner from adding items of its own to the counts below.
  spawner->spawnOnStart = false;
  spawner->itemData = {{AssetRef<ItemData>(&a.stone), 0.5f},
                       {AssetRef<ItemData>(&a.apple), 0.25f},
                       {AssetRef<ItemData>(&a.meat), 0.004f}};
  // A weight gives about a hundred times as many tickets: 0.5 gives 50, 0.25 gives 25, and 0.004
  // comes to 0.4, which is none. Asking for 1000 is more than the 75 dealt, so the counts show the
  // whole deal; asking for 10 cuts it short.
  std::vector<const ItemData*> queue = spawner->GetRandomItemQueue(1000);
  EXPECT_EQ(std::count(queue.begin(), queue.end(), &a.stone), 50);
  EXPECT_EQ(std::count(queue.begin(), queue.end(), &a.apple), 25);
  EXPECT_EQ(std::count(queue.begin(), queue.end(), &a.meat), 0);
  EXPECT_EQ(spawner->GetRandomItemQueue(10).size(), 10u);

  spawner->itemData = {{AssetRef<ItemData>(&a.stone), 1}};
  // With the upper end exclusive, {1, 2} can only give 1, so five spawns make 5. An inclusive end
  // would let some spawns give 2.
  spawner->spawnAmount = {1, 2};
  for (int i = 0; i < 5; ++i) spawner->SpawnItem();
  game.Step();
  EXPECT_EQ(spawner->spawnedItem.size(), 5u);  // exactly one each time
  for (const auto& go : spawner->spawnedItem) EXPECT_EQ(go->transform().parent(), &spawner->transform());
}

// A scene area with two claimable chests, as a scene would author it.
struct Chests {
  InteractableGameObjectToSave* area = nullptr;
  InteractableClaimStatus* first = nullptr;
  // How often each chest's loaded-as-claimed event has fired, by chest index.
  int loadedClaimed[2] = {0, 0};

  explicit Chests(Game& game) {
    GameObject* owner = game.world.CreateGameObject("Chests");
    // The owner stays inactive until the save id and both entries are in place, so the area does
    // not start up with an empty list.
    owner->SetActive(false);
    area = owner->AddComponent<InteractableGameObjectToSave>();
    area->saveID = "hutan_chests";
    for (int i = 0; i < 2; ++i) {
      GameObject* chest = game.world.CreateGameObject("Chest " + std::to_string(i));
      InteractableToSaveEntry e;
      e.gameObject = chest;
      e.idInteractable = "chest_" + std::to_string(i);
      // The listener keeps this object's address, so a Chests must stay where it was built while
      // its Game runs. It is added before the push_back, which stores a copy of the entry.
      e.OnLoadedStatusClaimed.AddListener([this, i] { ++loadedClaimed[i]; });
      area->interactableToSaves.push_back(e);
      auto* status = chest->AddComponent<InteractableClaimStatus>();
      status->interactableGameObjectToSave = area;
      if (i == 0) first = status;
    }
    owner->SetActive(true);
    // Runs a frame so that the stored claims are loaded before a test reads the counts.
    game.Step();
  }
};

TEST_F(Pickups, AClaimedObjectStaysClaimedAfterARestart) {
  {
    // The inner scope ends the first Game before the second opens the same file.
    Game game(a, file);
    Chests chests(game);
    EXPECT_EQ(chests.loadedClaimed[0] + chests.loadedClaimed[1], 0);
    chests.first->SetIsClaim();
    game.Step();
  }
  Game game(a, file);
  Chests chests(game);
  EXPECT_EQ(chests.loadedClaimed[0], 1);
  EXPECT_EQ(chests.loadedClaimed[1], 0);
  // The chests are new objects here, so the claim can only be matched through the save id and
  // "chest_0".
  EXPECT_TRUE(chests.area->IsClaimed(chests.first->gameObject()));
}

TEST_F(Pickups, StoredIdsWithoutAnAuthoredEntryAreIgnored) {
  {
    Game game(a, file);
    // Written straight to the store under the area's save id: chest_9 has no entry, chest_1 has
    // one, and chest_0 is left out.
    game.save->SaveGameObjects("hutan_chests", {{"chest_9", true}, {"chest_1", true}});
    game.Step();
  }
  Game game(a, file);
  Chests chests(game);
  EXPECT_EQ(chests.loadedClaimed[0], 0);  // missing from the store: authored status
  EXPECT_EQ(chests.loadedClaimed[1], 1);
  // The unknown chest_9 must not add an entry to the area either.
  EXPECT_EQ(chests.area->interactableToSaves.size(), 2u);
}

}  // namespace
