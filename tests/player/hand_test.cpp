// The hand: holding models, dropping, and the eating sequence with its
// timings, refusals and the food that was in hand when it began.
#include <gtest/gtest.h>

#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

struct Hand : ::testing::Test {
  Assets assets;
  std::filesystem::path file = FreshSaveFile();
  Game game{assets, file};
  InventoryManager* bag = game.bag;
  ObjectTakerController* hand = game.hand;

  void Hungry() {
    game.health->currentHealth = 50;
    game.hunger->currentHunger = 2;
  }
};

TEST_F(Hand, EatingPlaysAtPointThreeAndFinishesAtOneSecond) {
  Hungry();
  bag->AddItem(&assets.apple, 2);
  ASSERT_EQ(hand->itemHolder, &assets.apple);
  game.pm->PlayerEatFood();
  EXPECT_TRUE(hand->isEatingFood);
  game.Step(4);  // 0.25 s
  EXPECT_EQ(game.SoundsPlayed(), 0);
  game.Step(1);  // 0.3125 s
  EXPECT_EQ(game.SoundsPlayed(), 1);
  game.Step(11);  // 1.0 s
  EXPECT_EQ(bag->GetItemAmount(&assets.apple), 2);
  game.Step(1);  // 1.0625 s
  EXPECT_EQ(bag->GetItemAmount(&assets.apple), 1);
  EXPECT_EQ(game.health->currentHealth, 52);  // power 5 heals 2 (2.5 to even)
  EXPECT_FLOAT_EQ(game.hunger->currentHunger, 7);
  EXPECT_FALSE(hand->isEatingFood);
}

TEST_F(Hand, HealIsHalfThePowerRoundedToEvenAndCapped) {
  struct Case {
    const FeedDataSO* food;
    int health, after;
  };
  for (const Case& c : {Case{&assets.apple, 50, 52}, Case{&assets.meat, 50, 54}, Case{&assets.meat, 98, 100}}) {
    game.health->currentHealth = c.health;
    game.hunger->currentHunger = 0;
    bag->AddItem(c.food, 1);
    game.pm->PlayerEatFood();
    game.Run(1.1f);
    EXPECT_EQ(game.health->currentHealth, c.after) << c.food->id;
  }
}

TEST_F(Hand, EatingIsRefusedWhenFullAndStartsOnlyOnce) {
  bag->AddItem(&assets.apple, 3);
  game.hunger->currentHunger = 9.6f;  // counts as full
  game.pm->PlayerEatFood();
  EXPECT_FALSE(hand->isEatingFood);
  EXPECT_EQ(game.toasts->warningQueues.size(), 1u);

  game.hunger->currentHunger = 9.4f;
  game.pm->PlayerEatFood();
  game.pm->PlayerEatFood();
  game.Run(1.1f);
  EXPECT_EQ(bag->GetItemAmount(&assets.apple), 2);

  bag->AddItem(&assets.stone, 1);  // not food
  game.hunger->currentHunger = 0;
  game.pm->PlayerEatFood();
  EXPECT_FALSE(hand->isEatingFood);
}

TEST_F(Hand, TheFoodThatWasInHandIsTheOneEaten) {
  Hungry();
  bag->AddItem(&assets.meat, 1);
  bag->AddItem(&assets.apple, 1);  // the apple is in hand
  game.pm->PlayerEatFood();
  bag->AddItem(&assets.meat, 1);  // a pickup mid-bite puts meat in hand
  game.Run(1.1f);
  EXPECT_EQ(bag->GetItemAmount(&assets.apple), 0);
  EXPECT_EQ(bag->GetItemAmount(&assets.meat), 2);
  EXPECT_EQ(game.health->currentHealth, 52);
}

TEST_F(Hand, EatingIsCancelledWhenTheFoodIsGone) {
  Hungry();
  bag->AddItem(&assets.apple, 1);
  game.pm->PlayerEatFood();
  game.Run(0.5f);
  bag->DecreaseItem(&assets.apple, 1);  // sold from the bag mid-bite
  EXPECT_EQ(bag->currentHoldItem, nullptr);
  game.Run(0.7f);
  EXPECT_EQ(game.health->currentHealth, 50);
  EXPECT_FLOAT_EQ(game.hunger->currentHunger, 2);
  EXPECT_FALSE(hand->isEatingFood);
}

TEST_F(Hand, EatingTheLastFoodLeavesNoStaleHeldStack) {
  Hungry();
  bag->AddItem(&assets.apple, 1);
  game.pm->PlayerEatFood();
  game.Run(1.1f);
  EXPECT_TRUE(bag->playerItem.empty());
  EXPECT_EQ(bag->currentHoldItem, nullptr);
  EXPECT_FALSE(hand->isHold);
}

TEST_F(Hand, HoldingAndDropping) {
  bag->AddItem(&assets.stone, 2);
  EXPECT_TRUE(hand->isHold);
  game.pm->SelectTool(PlayerTool::kSlingshot);
  EXPECT_EQ(bag->currentHoldItem, nullptr);
  EXPECT_FALSE(hand->isHold);

  bag->SelectItemToHold(&assets.stone, false);  // holding from the bag goes back to the hands
  EXPECT_EQ(game.tool->activeTool, PlayerTool::kHands);
  hand->DropItem();
  EXPECT_EQ(bag->GetItemAmount(&assets.stone), 1);
  EXPECT_FALSE(hand->isHold);

  auto before = bag->GetItemsToSave();
  hand->DropItem();  // empty hand: nothing happens
  EXPECT_EQ(bag->GetItemAmount(&assets.stone), 1);
  bag->DropItem(&assets.apple, true);  // not in the bag: nothing appears
  EXPECT_EQ(bag->GetItemsToSave().size(), before.size());
}

}  // namespace
