// Lookups by id (first match, a warning only for items and skins) and the
// chapter checkpoint compared by identity.
#include <gtest/gtest.h>

#include "core/data/FeedDataSO.h"
#include "core/data/SkinKinds.h"
#include "core/databases/AllItemDatabase.h"
#include "core/databases/AllSkinDatabase.h"
#include "core/databases/CheckpointChecker.h"
#include "core/databases/DinoDatabase.h"
#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

// Makes an asset by hand with only its asset id set. The loader is not involved, so itemID, skinID
// and dinoID stay unset until the test fills them.
template <class T>
T Named(const char* id) {
  T asset;
  asset.id = id;
  return asset;
}

// The three databases are filled directly with pointers to local assets. All of them return null
// for an unknown id; they differ in whether they log it.
TEST(LookupDatabases, FirstMatchWinsAndMissingIdsYieldNull) {
  World world;
  LogCapture log;
  FeedDataSO meatA = Named<FeedDataSO>("meat"), meatB = Named<FeedDataSO>("meat"), hay = Named<FeedDataSO>("hay");
  // The casts give the braced list one element type, which a range-for over mixed pointers needs.
  // The ids are copied by hand because these assets never went through loading.
  for (ItemData* i : {static_cast<ItemData*>(&meatA), static_cast<ItemData*>(&meatB), static_cast<ItemData*>(&hay)})
    i->itemID = i->id;
  auto* items = world.CreateGameObject("items")->AddComponent<AllItemDatabase>();
  items->allItemData = {&meatA, &meatB, &hay};
  // meatA and meatB share an id, so the pointer comparison shows that list order decides which one
  // is returned.
  EXPECT_EQ(items->GetItemData("meat"), &meatA);
  EXPECT_EQ(items->GetItemData("hay"), &hay);
  EXPECT_EQ(items->GetItemData("Meat"), nullptr);  // case-sensitive
  EXPECT_EQ(log.Count("Meat DOESN'T EXIST!"), 1);

  SkinDataSO_Lasso rope = Named<SkinDataSO_Lasso>("rope");
  rope.skinID = "rope";
  auto* skins = world.CreateGameObject("skins")->AddComponent<AllSkinDatabase>();
  skins->allItemData = {&rope};
  EXPECT_EQ(skins->GetSkinData("rope"), &rope);
  EXPECT_EQ(skins->GetSkinData("gold"), nullptr);
  EXPECT_EQ(log.Count("gold DOESN'T EXIST!"), 1);

  DinoDataSO raptor = Named<DinoDataSO>("raptor");
  raptor.dinoID = "raptor";
  auto* dinos = world.CreateGameObject("dinos")->AddComponent<DinoDatabase>();
  dinos->allDinoData = {&raptor};
  // The item and skin lookups above have already logged warnings, so silence is tested as an
  // unchanged count, not as zero.
  int warnings = log.CountLevel(LogLevel::Warning);
  EXPECT_EQ(dinos->GetDinoDataSO("raptor"), &raptor);
  EXPECT_EQ(dinos->GetDinoDataSO("trex"), nullptr);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), warnings);  // silent
}

// The first component claims the static instance and keeps its object across scenes. A later one
// finds the instance taken and destroys its own GameObject.
TEST(LookupDatabases, PersistAcrossScenesAndASecondCopyRemovesItself) {
  World world;
  // The parent is there so that the move to the root can be seen: persistence applies to the
  // object itself, and a child would otherwise depend on its parent.
  GameObject* parent = world.CreateGameObject("Managers");
  GameObject* first = world.CreateGameObject("DinoDatabase", parent);
  first->AddComponent<DinoDatabase>();
  EXPECT_TRUE(first->persistent());
  EXPECT_EQ(first->transform().parent(), nullptr);  // moved to the root
  GameObject* second = world.CreateGameObject("DinoDatabase (2)");
  second->AddComponent<DinoDatabase>();
  // The copy is gone as soon as AddComponent returns, without a world step, so code that adds a
  // second database must not go on using its object.
  EXPECT_FALSE(second->IsAlive());
  EXPECT_EQ(DinoDatabase::instance->gameObject(), first);
}

TEST(Checkpoints, IncludedByIdentityAndAnUngatedFeatureIsAlwaysOpen) {
  World world;
  ChapterCheckpoint one = Named<ChapterCheckpoint>("chapter_1");
  one.chapterName = "Bab 1";
  // Same chapter name, different object: comparing by name would wrongly open the feature, so the
  // last check expects false.
  ChapterCheckpoint lookalike = Named<ChapterCheckpoint>("chapter_1_copy");
  lookalike.chapterName = "Bab 1";
  auto* checker = world.CreateGameObject("checker")->AddComponent<CheckpointChecker>();
  // A null checkpoint stands for a feature without a gate and is answered before the list matters;
  // the next line shows that a real one is refused by the same empty list.
  EXPECT_TRUE(checker->CheckIfIncluded(nullptr));  // even with no checkpoints at all
  EXPECT_FALSE(checker->CheckIfIncluded(&one));
  checker->checkPoints = {&one};
  EXPECT_TRUE(checker->CheckIfIncluded(&one));
  EXPECT_FALSE(checker->CheckIfIncluded(&lookalike));
}

}  // namespace
