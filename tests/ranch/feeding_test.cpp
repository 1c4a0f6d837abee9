// Feeding an owned dino: the diet and fullness refusals with their toasts,
// and what a meal gives (experience first, so a level-up raises the health
// cap before the health gain) and takes from the bag.
#include <gtest/gtest.h>

#include "core/notifications/NotificationManager.h"
#include "player/InventoryManager.h"
#include "tests/ranch/RanchWorld.h"

using namespace eng;

namespace {

struct FeedingTest : ::testing::Test {
  std::filesystem::path dir = FreshSaveDir("feeding");
  SpeciesSet species;
  DinoDataSO* trike = species.Add("trike", 100, 50);
  FeedDataSO berries, meat;
  std::unique_ptr<RanchWorld> w;
  InventoryManager* bag = nullptr;
  NotificationManager* toasts = nullptr;

  void SetUp() override {
    berries.id = berries.itemID = "berries";
    berries.feedPower = 30;
    berries.dinoFeedType = DinoDietType::Herbivore;
    meat.id = meat.itemID = "meat";
    meat.feedPower = 30;
    meat.dinoFeedType = DinoDietType::Karnivore;
    w = std::make_unique<RanchWorld>(dir, species);
    w->world.BeginConstruction();
    GameObject* go = w->world.CreateGameObject("Bag and toasts");
    bag = go->AddComponent<InventoryManager>();
    toasts = go->AddComponent<NotificationManager>();
    w->world.EndConstruction();
    w->Step();
    bag->AddItem(&berries, 3);
    bag->AddItem(&meat, 3);
  }
  void TearDown() override {
    w.reset();
    std::filesystem::remove_all(dir);
  }
};

TEST_F(FeedingTest, RefusalsWarnAndKeepTheFood) {
  OwnedDinoPtr d = w->Add(trike);  // full health and hunger
  bool ok = true;
  d->GetFeed(&meat, ok);
  EXPECT_FALSE(ok);
  d->GetFeed(&berries, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(toasts->warningQueues.size() + (toasts->currentWarning ? 1u : 0u), 2u);
  EXPECT_EQ(bag->GetItemAmount(&berries), 3);
  EXPECT_EQ(bag->GetItemAmount(&meat), 3);
  EXPECT_EQ(d->currentExp, 0);
}

TEST_F(FeedingTest, AMealLevelsUpBeforeHealingAndTakesOneFromTheBag) {
  OwnedDinoPtr d = w->Add(trike);
  d->currentExp = 90;  // 30 more reaches level 2 (max health 140)
  d->currentHunger = 40;
  bool ok = false;
  d->GetFeed(&berries, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(d->level, 2);
  EXPECT_EQ(d->currentExp, 20);
  EXPECT_FLOAT_EQ(d->currentHunger, 50);
  EXPECT_EQ(d->maxHealth, 140);
  EXPECT_EQ(d->currentHealth, 130);  // 100 + 30, under the new cap
  EXPECT_EQ(bag->GetItemAmount(&berries), 2);

  // Hunger full, health not: still a meal, health capped at its maximum.
  d->currentHealth = 135;
  d->GetFeed(&berries, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(d->currentHealth, 140);
  EXPECT_EQ(d->currentExp, 50);
}

}  // namespace
