// Egg incubators: hatch tickets, the countdown on the play clock, hatching
// into an owned dino, one incubator per purchase, and the incubators with
// their eggs saved and rebuilt with the time away and offline credited.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "core/databases/AllItemDatabase.h"
#include "core/databases/AllSkinDatabase.h"
#include "core/save/RawStoredValue.h"
#include "economy/RewardClass.h"
#include "player/InventoryManager.h"
#include "ranch/EggIncubator.h"
#include "ranch/IncubatorShopPanel.h"
#include "tests/ranch/PenWorld.h"
#include "ui/GeneralCanvasManager.h"

using namespace eng;

namespace {

struct IncubatorFixture : ::testing::Test {
  std::filesystem::path dir = FreshSaveDir("incubators");
  SpeciesSet species;
  PenContent pens;
  EggDataSO egg;
  SkinDataSO_EggIncubator skin;
  DinoDataSO* hatchling = nullptr;

  IncubatorFixture() {
    hatchling = species.Add("hatchling");
    egg.id = egg.itemID = "egg_test";
    egg.incubationTime = 3;
    egg.hatchChances.push_back({AssetRef<DinoDataSO>(hatchling), 1.0f});
    skin.id = skin.skinID = "incubator_test";
  }
  ~IncubatorFixture() override { std::filesystem::remove_all(dir); }
};

struct IncubatorWorld : PenWorld {
  EggIncubatorDatabase* incubators = nullptr;
  InventoryManager* bag = nullptr;

  IncubatorWorld(IncubatorFixture& f) : PenWorld(f.dir, f.species, f.pens) {
    world.BeginConstruction();
    auto* items = world.CreateGameObject("AllItemDatabase")->AddComponent<AllItemDatabase>();
    items->allItemData.emplace_back(&f.egg);
    AllSkinDatabase::instance->allItemData.emplace_back(&f.skin);
    bag = world.CreateGameObject("InventoryManager")->AddComponent<InventoryManager>();
    incubators = world.CreateGameObject("EggIncubatorDatabase")->AddComponent<EggIncubatorDatabase>();
    incubators->homeScene = AssetRef<ScenePortalSO>(&f.pens.home);
    world.EndConstruction();
    Step(2);
  }
  // Incubators are placed from code here; the game's base template is
  // content, so a bare incubator object stands in for it.
  EggIncubator* Placed(size_t i) {
    auto& records = incubators->eggIncubatorDatabase;
    return i < records.size() ? records[i].eggIncubator.get() : nullptr;
  }
};

TEST(HatchTickets, ChancesAreFractionsOfAHundredTickets) {
  DinoDataSO a, b, c;
  auto tickets = [&](std::vector<EggHatchingChance> table) {
    std::map<const DinoDataSO*, int> n;
    for (const DinoDataSO* d : EggIncubator::Tickets(table)) ++n[d];
    return n;
  };
  auto three =
      tickets({{AssetRef<DinoDataSO>(&a), 0.5f}, {AssetRef<DinoDataSO>(&b), 0.25f}, {AssetRef<DinoDataSO>(&c), 0.25f}});
  EXPECT_EQ(three[&a], 50);
  EXPECT_EQ(three[&b], 25);
  EXPECT_EQ(three[&c], 25);
  EXPECT_TRUE(tickets({{AssetRef<DinoDataSO>(&a), 0.004f}}).empty());
  EXPECT_EQ(EggIncubator::GetRandomDino({{AssetRef<DinoDataSO>(&a), 0.004f}}), nullptr);
  EXPECT_EQ(EggIncubator::GetRandomDino({{AssetRef<DinoDataSO>(&b), 0.01f}}), &b);
}

TEST_F(IncubatorFixture, AnEggIsReadyAfterItsTicksAndHatchesIntoAnOwnedDino) {
  IncubatorWorld w(*this);
  w.world.BeginConstruction();
  auto* incubator = w.world.CreateGameObject("Incubator")->AddComponent<EggIncubator>();
  w.world.EndConstruction();
  w.Step();
  EXPECT_EQ(incubator->GetInteractName(), "Select Egg in Quick Slot");
  incubator->Interact();  // nothing held: nothing happens
  EXPECT_FALSE(incubator->IsAnyIncubatingEgg());
  incubator->SetIncubateEgg(&egg);
  EXPECT_EQ(incubator->GetInteractName(), "Incubating Egg...");
  // The play clock ticks about once a second; three ticks hatch it.
  for (int i = 0; i < 40 && !incubator->IsReadyToHatch(); ++i) w.Step(1, 0.26f);
  EXPECT_FLOAT_EQ(incubator->incubationTimeLeft, 0.0f);
  EXPECT_EQ(incubator->GetInteractName(), "Pick Incubating Egg");
  const size_t owned = w.registry->dinos.size();
  incubator->Interact();
  ASSERT_EQ(w.registry->dinos.size(), owned + 1);
  EXPECT_EQ(w.registry->dinos.back()->data.get(), hatchling);
  EXPECT_FALSE(incubator->IsAnyIncubatingEgg());
}

// A shop panel as the incubator sign sees it.
struct FakeShop : Component, IncubatorShopPanel {
  void Set(const ShopDataSO*) override {}
};

struct FakeHub : GeneralCanvasManager {
  Handle<GameObject> shop;
  GameObject* OpenEggIncubatorShop() override { return shop.get(); }
};

TEST_F(IncubatorFixture, EachPurchaseAtASignPlacesOneIncubatorAtTheSignOnTheGround) {
  IncubatorWorld w(*this);
  w.world.BeginConstruction();
  GameObject* shopObject = w.world.CreateGameObject("Shop");
  auto* shop = shopObject->AddComponent<FakeShop>();
  auto* hub = w.world.CreateGameObject("Hub")->AddComponent<FakeHub>();
  hub->shop = shopObject;
  GameObject* signObject = w.world.CreateGameObject("Sign");
  signObject->transform().SetPosition({4, 2, -3});
  auto* sign = signObject->AddComponent<UnlockEggIncubatorSign>();
  Handle<GameObject> signHandle = signObject;  // a raw pointer dangles once the sign is gone
  w.world.EndConstruction();
  w.Step();
  GeneralCanvasManager::instance = hub;
  // Opened three times, bought once: one incubator.
  sign->Interact();
  sign->Interact();
  sign->Interact();
  EXPECT_EQ(shop->OnPurchase.ListenerCount(), 1);
  shop->OnPurchase.Invoke(&skin);
  w.Step();
  ASSERT_EQ(w.incubators->eggIncubatorDatabase.size(), 1u);
  EXPECT_EQ(w.incubators->eggIncubatorDatabase[0].position, Vec3(4, 0, -3));
  EXPECT_FALSE(signHandle) << "the sign is gone";
  EXPECT_EQ(shop->OnPurchase.ListenerCount(), 0);
  // A shop closed without a purchase lets the sign go.
  w.world.BeginConstruction();
  auto* other = w.world.CreateGameObject("Sign 2")->AddComponent<UnlockEggIncubatorSign>();
  w.world.EndConstruction();
  other->Interact();
  shop->OnClosed.Invoke();
  EXPECT_EQ(shop->OnPurchase.ListenerCount(), 0);
}

TEST_F(IncubatorFixture, IncubatorsAndTheirEggsComeBackWithTimeAwayAndOfflineCredited) {
  {
    IncubatorWorld w(*this);
    w.incubators->AddEggIncubator(&skin, {1, 0, 2});
    w.incubators->AddEggIncubator(&skin, {5, 0, 2});
    // Without the game's base template no incubator object is made; the
    // records carry the egg and its time.
    w.incubators->eggIncubatorDatabase[0].eggID = egg.id;
    w.incubators->eggIncubatorDatabase[0].incubationTimeLeft = 100;
    w.incubators->Save();
    w.ChangeScene(pens.field);
    w.Step(40, 0.5f);  // 20 s away
    w.ChangeScene(pens.home);
    EXPECT_NEAR(w.incubators->eggIncubatorDatabase[0].incubationTimeLeft, 80, 1);
    w.ChangeScene(pens.field);  // leaving home writes them
    w.Step();
  }
  LogCapture log;
  IncubatorWorld again(*this);
  EXPECT_FALSE(log.Contains("Save key '")) << "what the game wrote reads back as it was";
  ASSERT_EQ(again.incubators->eggIncubatorDatabase.size(), 2u);
  const EggIncubatorStatus& first = again.incubators->eggIncubatorDatabase[0];
  EXPECT_EQ(first.eggIncubatorData.get(), &skin);
  EXPECT_EQ(first.eggID, egg.id);
  EXPECT_NEAR(first.incubationTimeLeft, 80, 1);
  EXPECT_EQ(first.position, Vec3(1, 0, 2));
  EXPECT_TRUE(again.incubators->eggIncubatorDatabase[1].eggID.empty());
  // Offline seconds count once, as ticks: never below 0.
  again.incubators->CreditSeconds(1000);
  EXPECT_FLOAT_EQ(again.incubators->eggIncubatorDatabase[0].incubationTimeLeft, 0.0f);
}

// One bad time left costs that egg's time only: the other fields and
// incubators load as saved. A time far beyond any count of seconds is
// credited without overflowing.
TEST_F(IncubatorFixture, ABadTimeLeftCostsOnlyThatFieldAndAHugeOneIsCreditedSafely) {
  {
    IncubatorWorld w(*this);
    std::vector<EggIncubatorStatus> saved(4);
    for (size_t i = 0; i < saved.size(); ++i) {
      saved[i].skinID = skin.skinID;
      saved[i].eggID = egg.id;
      saved[i].position = {static_cast<float>(i) + 1, 0, 2};
    }
    saved[0].incubationTimeLeft = std::numeric_limits<float>::quiet_NaN();
    saved[1].incubationTimeLeft = 3e38f;
    saved[2].incubationTimeLeft = 50;
    saved[3].incubationTimeLeft = 1e19f;  // past the seconds a long long counts
    w.store().Save(SaveKeys::kEggIncubators, saved);
    w.Step();
  }
  LogCapture log;
  IncubatorWorld again(*this);
  const auto& records = again.incubators->eggIncubatorDatabase;
  ASSERT_EQ(records.size(), 4u);
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].eggID, egg.id) << i;
    EXPECT_EQ(records[i].eggIncubatorData.get(), &skin) << i;
    EXPECT_EQ(records[i].position, Vec3(static_cast<float>(i) + 1, 0, 2)) << i;
  }
  EXPECT_FLOAT_EQ(records[0].incubationTimeLeft, 0.0f);
  EXPECT_FLOAT_EQ(records[1].incubationTimeLeft, 3e38f);
  EXPECT_NEAR(records[2].incubationTimeLeft, 50, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Save key '") + SaveKeys::kEggIncubators +
                                                  "', field [0].incubationTimeLeft: nan is not a finite number"));
  again.incubators->CreditSeconds(1000);
  EXPECT_FLOAT_EQ(records[1].incubationTimeLeft, 3e38f - 1000);
  EXPECT_FLOAT_EQ(records[2].incubationTimeLeft, 0.0f);
  EXPECT_FLOAT_EQ(records[3].incubationTimeLeft, 1e19f - 1000);
}

// A list that can't be read is kept aside, once, before this run's first
// write (leaving home) replaces it.
TEST_F(IncubatorFixture, AnUnreadableListIsKeptAsideBeforeItIsReplaced) {
  const std::string type = StoreCodec<std::vector<EggIncubatorStatus>>::TypeName();
  {
    IncubatorWorld w(*this);
    const StoredValue garbage{type, StoredValue::Column::Blob, 0, 0, std::string("\xc1\xc1 not a list", 12)};
    w.store().Save(SaveKeys::kEggIncubators, RawStoredValue{garbage});
    w.Step();
  }
  IncubatorWorld again(*this);
  EXPECT_TRUE(again.incubators->eggIncubatorDatabase.empty());
  const std::string backup = SaveKeys::BackupKeyOf(SaveKeys::kEggIncubators);
  EXPECT_FALSE(again.store().KeyExists(backup)) << "nothing is copied until the list is written";
  again.ChangeScene(pens.field);
  EXPECT_EQ(again.store().TypeOf(backup), type);
  EXPECT_THROW(again.store().Load<std::vector<EggIncubatorStatus>>(backup), SaveStoreError);
  EXPECT_TRUE(again.store().Load<std::vector<EggIncubatorStatus>>(SaveKeys::kEggIncubators).empty());
  // Later writes leave the kept copy as it is.
  again.incubators->AddEggIncubator(&skin, {0, 0, 0});
  EXPECT_THROW(again.store().Load<std::vector<EggIncubatorStatus>>(backup), SaveStoreError);
  EXPECT_EQ(again.store().Load<std::vector<EggIncubatorStatus>>(SaveKeys::kEggIncubators).size(), 1u);
}

}  // namespace
