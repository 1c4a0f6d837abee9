// Pen dinos: an evolution whose new size the pen can't hold, butchering,
// and the feed box sharing its food out on the clock.
#include <gtest/gtest.h>

#include "core/data/FeedDataSO.h"
#include "ranch/FeedBox.h"
#include "tests/ranch/PenWorld.h"

using namespace eng;

namespace {

// Runs pen dinos through evolving, butchering and feeding, and checks the pen record and the owned
// list against each other afterwards. The one pen holds a total size of 2, so babies fit and a
// grown dino of size 3 does not. Each test builds its own PenWorld as a local, places dinos with
// Put, and acts through the scene's pen dino or the feed box manager. That world ends with the
// test body, before the fixture's destructor deletes the folder.
struct PenDinoFixture : ::testing::Test {
  std::filesystem::path dir = FreshSaveDir("pen_dinos");
  SpeciesSet species;
  PenContent content;
  DinoDataSO* baby = nullptr;
  DinoDataSO* grown = nullptr;

  PenDinoFixture() {
    grown = species.Add("grown");
    grown->dinoSize = 3;
    baby = species.Add("baby");
    baby->evolutionDino = AssetRef<DinoDataSO>(grown);
    content.Slot("pen_small", 0, 2, content.Skin("small_pen", 1, 100, 1));
  }
  ~PenDinoFixture() override { std::filesystem::remove_all(dir); }

  // Counts by species asset, comparing pointers, so dinos of one species are counted together
  // whatever their own ids.
  size_t Owned(PenWorld& w, const DinoDataSO* of) {
    size_t n = 0;
    for (const auto& d : w.registry->dinos) n += d->data.get() == of;
    return n;
  }
};

TEST_F(PenDinoFixture, AnEvolutionTooBigForThePenStillFinishesWithOneDinoOutsideThePen) {
  PenWorld w(dir, species, content, {true});
  ShelterEntity* pen = w.ScenePen(0);
  w.Step();
  OwnedDinoPtr dino = w.Put(0, baby);
  ASSERT_TRUE(dino);
  DinoShelter* penDino = pen->GetDinoShelter(dino);
  // The scene may not have a pen dino for the new record yet; the helper then supplies one.
  if (!penDino) penDino = w.PenDino(pen, dino);
  ASSERT_NE(penDino, nullptr);

  // Finishing comes after spawning: together they replace the baby in the registry, and the pen
  // has to give up the baby's place even though the new dino cannot take it.
  penDino->SpawnEvoDino();
  penDino->EvoFinished();
  w.Step();

  EXPECT_EQ(Owned(w, baby), 0u) << "the source dino is gone";
  ASSERT_EQ(Owned(w, grown), 1u) << "the evolved dino exists once";
  // With no baby left and one grown dino, the last entry is the evolved one.
  const OwnedDinoPtr& evolved = w.registry->dinos.back();
  EXPECT_FALSE(evolved->isInShelter) << "size 3 does not fit a pen of 2";
  EXPECT_TRUE(w.Pen(0).activeDinoStatuses.empty());
  EXPECT_EQ(w.Pen(0).currentDinoCapacity, 0);
}

TEST_F(PenDinoFixture, ButcheringTakesTheDinoOutOfThePenAndTheOwnedList) {
  PenWorld w(dir, species, content, {true});
  ShelterEntity* pen = w.ScenePen(0);
  w.Step();
  OwnedDinoPtr dino = w.Put(0, baby);
  ASSERT_TRUE(dino);
  DinoShelter* penDino = pen->GetDinoShelter(dino);
  if (!penDino) penDino = w.PenDino(pen, dino);
  penDino->ButchFinished();
  w.Step();
  EXPECT_EQ(Owned(w, baby), 0u);
  EXPECT_TRUE(w.Pen(0).activeDinoStatuses.empty());
  EXPECT_EQ(w.Pen(0).currentDinoCapacity, 0);
}

TEST_F(PenDinoFixture, TheFeedBoxFeedsTheHungriestPenDinoFirstWhileTheMealFits) {
  // Declared before the world because the feed box refers to it by pointer, so it must be
  // destroyed after the world.
  FeedDataSO meat;
  meat.id = "meat";
  meat.feedPower = 20;
  PenWorld w(dir, species, content, {true});
  w.world.BeginConstruction();
  auto* box = w.world.CreateGameObject("FeedBoxDatabase")->AddComponent<FeedBoxDatabase>();
  auto* feeder = w.world.CreateGameObject("FeedBoxManager")->AddComponent<FeedBoxManager>();
  w.world.EndConstruction();
  w.Step();
  OwnedDinoPtr hungry = w.Put(0, baby, 10);
  OwnedDinoPtr full = w.Put(0, baby, 45);  // 45 + 20 is over its 50
  ASSERT_TRUE(hungry && full);
  box->feeds.push_back({AssetRef<ItemData>(&meat), 0, 0, 1});

  // One unit is available: the dino at 10 gets it and goes to 30. The other would pass its
  // maximum, so it is skipped and not topped up in part.
  feeder->GiveAllDinoFeed();
  EXPECT_FLOAT_EQ(hungry->currentHunger, 30);
  EXPECT_FLOAT_EQ(full->currentHunger, 45);
  EXPECT_TRUE(box->feeds.empty()) << "the last unit was eaten and its stack removed";

  // Every intervalTime ticks of the clock share the food out again; a meal
  // that would reach the maximum is not given.
  hungry->currentHunger = 5;
  box->feeds.push_back({AssetRef<ItemData>(&meat), 0, 0, 5});
  // Makes intervalTime - 1 calls, for example 4 for an interval of 5, so the single call after the
  // loop completes the interval. The checks need an interval of at least 2, or the last call below
  // would feed again.
  for (int i = 0; i + 1 < feeder->intervalTime; ++i) feeder->UpdateFeed();
  EXPECT_FLOAT_EQ(hungry->currentHunger, 5) << "not before the interval";
  feeder->UpdateFeed();
  EXPECT_FLOAT_EQ(hungry->currentHunger, 25);
  EXPECT_FLOAT_EQ(full->currentHunger, 45);
  ASSERT_EQ(box->feeds.size(), 1u);
  EXPECT_EQ(box->feeds[0].amount, 4);
  feeder->UpdateFeed();  // the next tick starts a new interval: nothing yet
  EXPECT_FLOAT_EQ(hungry->currentHunger, 25);
}

}  // namespace
