// The slingshot in a field: charge, the stone's damage and launch impulse
// by power, stones hitting dinos through the physics, and stones that hit
// nothing useful.
#include <gtest/gtest.h>

#include "core/data/ToolLevelTables.h"
#include "core/notifications/NotificationManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerTypes.h"
#include "player/SlingshotManager.h"
#include "player/SlingshotProjectile.h"
#include "tests/creatures/dinos/FieldWorld.h"

using namespace field_test;

namespace {

// With a mass of 0.1 the launch speed is ten times the impulse. Gravity is off, so the stone flies
// straight and its speed stays comparable after a frame.
const char* kStone = R"({
  "name": "Stone",
  "components": [
    {"type": "SphereCollider", "radius": 0.05},
    {"type": "Rigidbody", "mass": 0.1, "useGravity": false},
    {"type": "SlingshotProjectile", "lifeTime": 10}
  ]
})";

// Builds the player's managers, a tagged camera and an armed slingshot around the field world. The
// bag starts with 10 stones and the slingshot with 30 durability; tests read both to see what a
// shot cost.
struct Slingshot : ::testing::Test {
  FieldContent content;
  Species species;
  // 200 health lets the dino survive the strongest hit of 14, so health differences show the exact
  // damage.
  DinoDataSO* raptor = species.Add("raptor", DINO_TYPE::NORMAL, 200);
  ItemData stone;
  SlingshotDataSO table;
  std::unique_ptr<FieldWorld> w;
  PlayerDataManager* data = nullptr;
  InventoryManager* bag = nullptr;
  NotificationManager* toasts = nullptr;
  SlingshotManager* sling = nullptr;

  void SetUp() override {
    // Runs before any stone is instantiated, because the template names a player component type.
    RegisterPlayerTypes();
    content.Write("templates/projectiles/stone.json", kStone);
    stone.id = stone.itemID = "stone";
    table.levelUpCost = {};
    // One level with 7 base damage, the factor behind the expected damage values below.
    table.statsEachLevel = {{7, 30}};
    w = std::make_unique<FieldWorld>(FreshDir(), species);
    GameObject* managers = w->world.CreateGameObject("Player Managers");
    data = managers->AddComponent<PlayerDataManager>();
    data->slingshotData = &table;
    data->slingshotMaxHealth = data->slingshotCurrentHealth = 30;
    bag = managers->AddComponent<InventoryManager>();
    toasts = managers->AddComponent<NotificationManager>();
    GameObject* camera = w->world.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 1, 0});
    camera->AddComponent<Camera>();
    // Gives the managers a first frame before the bag is used.
    w->Step();
    bag->AddItem(&stone, 10);

    GameObject* tool = w->world.CreateGameObject("Slingshot");
    // Kept inactive while the component is added and its fields are filled, so the slingshot does
    // not start with an empty ammo record or spawn point.
    tool->SetActive(false);
    GameObject* spawn = w->world.CreateGameObject("Spawn");
    spawn->transform().SetPosition({0, 1, -0.6f});
    sling = tool->AddComponent<SlingshotManager>();
    sling->ammoData = &stone;
    sling->projectileSpawnPoint = spawn;
    sling->slingshotProjectile = TemplateRef{"projectiles/stone"};
    sling->powerIncreaseRate = 0.5f;
    tool->SetActive(true);
    w->Step();
  }

  DinoBase* WildDinoAt(Vec3 at) {
    DinoBase* dino = w->Spawn(raptor, at);
    w->Step();
    // Standing still keeps the aim line simple.
    dino->dinoAI->SetEnabled(false);
    return dino;
  }
  std::vector<SlingshotProjectile*> Stones() { return w->world.FindObjectsOfType<SlingshotProjectile>(); }
};

TEST_F(Slingshot, DamageAndImpulseFollowTheChargeAndTheStoneHurtsTheDinoItHits) {
  struct Case {
    float power;
    int damage;   // ceiling(lerp(0.5, 2, power) x 7)
    float speed;  // lerp(10, 70, power) / 0.1 kg
  };
  // Worked through for power 0.3: the factor is 0.5 + 0.3 x 1.5 = 0.95, times 7 is 6.65, rounded
  // up to 7. The impulse is 10 + 0.3 x 60 = 28, and 28 / 0.1 = 280.
  const Case cases[] = {{0, 4, 100}, {0.3f, 7, 280}, {0.5f, 9, 400}, {1, 14, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    DinoBase* dino = WildDinoAt({0, 0, -40});
    const int before = dino->health->currentHealth;
    sling->ShootProjectile(c.power);
    std::vector<SlingshotProjectile*> stones = Stones();
    ASSERT_EQ(stones.size(), 1u);
    EXPECT_EQ(stones[0]->damage.amount, c.damage);
    w->world.RunFrames(1, kDt);
    // A fast stone may already have hit and gone in this frame, so speed and direction are checked
    // only while it exists.
    if (!Stones().empty()) {
      Vec3 v = Stones()[0]->GetComponent<Rigidbody>()->velocity();
      EXPECT_NEAR(glm::length(v), c.speed, c.speed * 0.02f);
      EXPECT_LT(v.z, 0);
    }
    w->Run(0.5f);
    EXPECT_EQ(before - dino->health->currentHealth, c.damage);
    EXPECT_EQ(w->attackStatus->GetTarget(), dino->health.get());
    EXPECT_TRUE(Stones().empty());  // gone at once on the hit
    // Clears the line of fire, since the next case puts its dino in the same place.
    Destroy(dino->gameObject());
    w->Step();
  }
  // Four shots used one stone and one durability each: 10 - 4 = 6 and 30 - 4 = 26.
  EXPECT_EQ(bag->GetItemAmount(&stone), 6);
  EXPECT_EQ(data->slingshotCurrentHealth, 26);
}

TEST_F(Slingshot, EachStoneInFlightDealsTheDamageOfItsOwnShot) {
  DinoBase* dino = WildDinoAt({0, 0, -30});
  const int before = dino->health->currentHealth;
  // The fast stone first, the slow one a frame later while it still flies:
  // with one shared record the first would deal the second's damage.
  sling->ShootProjectile(1);  // 14
  w->Step();
  sling->ShootProjectile(0);  // 4
  EXPECT_EQ(Stones().size(), 2u);
  w->Run(1);
  EXPECT_EQ(before - dino->health->currentHealth, 4 + 14);
}

// A trigger is no body: the stone flies on through one that is nothing to
// hit (the target over a pen's fence) and hurts the dino behind it.
TEST_F(Slingshot, AStoneFliesThroughATriggerToTheDinoBehindIt) {
  GameObject* zone = w->world.CreateGameObject("Pen Target");
  zone->transform().SetPosition({0, 1, -5});
  BoxCollider* box = zone->AddComponent<BoxCollider>();
  box->size = Vec3(4, 4, 0.5f);
  box->isTrigger = true;
  DinoBase* dino = WildDinoAt({0, 0, -7});
  const int before = dino->health->currentHealth;
  sling->ShootProjectile(1);
  w->Run(0.5f);
  EXPECT_LT(dino->health->currentHealth, before);
  EXPECT_TRUE(Stones().empty());
}

TEST_F(Slingshot, HoldingChargesAndReleasingShootsAtThatPower) {
  DinoBase* dino = WildDinoAt({0, 0, -40});
  const int before = dino->health->currentHealth;
  sling->OnHoldPower();
  w->Run(1);  // 0.5 a second
  // A tolerance is needed because the charge is summed frame by frame. The power of 0.5 then gives
  // 0.5 + 0.5 x 1.5 = 1.25 times 7, 8.75, rounded up to 9.
  EXPECT_NEAR(sling->powerRange, 0.5f, 1e-4f);
  sling->OnReleasePower();
  // The release empties the charge, so the next shot does not start from the old one.
  EXPECT_EQ(sling->powerRange, 0);
  w->Run(0.5f);
  EXPECT_EQ(before - dino->health->currentHealth, 9);

  // A release within the same frame as the press shoots at power 0.
  sling->OnHoldPower();
  sling->OnReleasePower();
  ASSERT_EQ(Stones().size(), 1u);
  EXPECT_EQ(Stones()[0]->damage.amount, 4);
}

TEST_F(Slingshot, NoStonesOrNoDurabilityWarnsAndShootsNothing) {
  bag->DecreaseItem(&stone, 9);
  sling->ShootProjectile(1);  // the last stone
  EXPECT_EQ(bag->GetItemAmount(&stone), 0);
  EXPECT_EQ(sling->ammoAmount, 0);
  w->Step();
  // Removes the last stone still in flight, so the emptiness checks below speak of the refused
  // shots alone.
  for (auto* s : Stones()) Destroy(s->gameObject());
  w->Step();

  toasts->warningQueues.clear();
  sling->ShootProjectile(1);
  EXPECT_EQ(toasts->warningQueues, std::vector<std::string>{"Kehabisan Batu Peluru"});
  EXPECT_TRUE(Stones().empty());

  bag->AddItem(&stone, 3);
  // Stones were added to the bag directly, so the slingshot refreshes its own count. Without
  // stones the other warning could hide the durability one.
  sling->SetAmmo();
  data->slingshotCurrentHealth = 0;
  toasts->warningQueues.clear();
  sling->ShootProjectile(1);
  EXPECT_EQ(toasts->warningQueues, std::vector<std::string>{"Kehabisan Energi Slingshot"});
  EXPECT_TRUE(Stones().empty());
  // A shot refused for lack of durability must not use up a stone.
  EXPECT_EQ(bag->GetItemAmount(&stone), 3);
}

TEST_F(Slingshot, StonesThatHitNothingUsefulAreHarmlessAndGoAway) {
  // A wall before the dino: the stone's one contact is used up on it.
  GameObject* wall = w->world.CreateGameObject("Wall");
  // The wall stands between the spawn point at z = -0.6 and the dino at z = -7.
  wall->transform().SetPosition({0, 1, -5});
  wall->AddComponent<BoxCollider>()->size = Vec3(4, 4, 0.5f);
  DinoBase* dino = WildDinoAt({0, 0, -7});
  const int before = dino->health->currentHealth;
  sling->ShootProjectile(0);
  w->Run(1);
  EXPECT_EQ(dino->health->currentHealth, before);
  // Unlike a hit on a wild dino, a contact with the wall leaves the stone in the world for a
  // while.
  EXPECT_EQ(Stones().size(), 1u);
  w->Run(2.5f);
  EXPECT_TRUE(Stones().empty());  // 3 s after its contact

  // A player-team dino only swallows the stone.
  Destroy(wall);
  DinoBase* friendDino = w->Spawn(raptor, {0, 0, -8}, true);
  // The new dino gets one frame before its AI is switched off, as in WildDinoAt.
  w->Step();
  friendDino->dinoAI->SetEnabled(false);
  const int friendBefore = friendDino->health->currentHealth;
  Destroy(dino->gameObject());
  w->Step();
  sling->ShootProjectile(1);
  w->Run(0.5f);
  EXPECT_EQ(friendDino->health->currentHealth, friendBefore);
  EXPECT_TRUE(Stones().empty());

  // Shot at the sky: nothing is ever touched, the stone ends with its lifetime.
  Destroy(friendDino->gameObject());
  w->Step();
  sling->ShootProjectile(0);
  // 9 s is short of the 10 s lifetime and 10.5 s is past it, so the two checks enclose the moment
  // the stone ends.
  w->Run(9);
  EXPECT_EQ(Stones().size(), 1u);
  w->Run(1.5f);
  EXPECT_TRUE(Stones().empty());
}

}  // namespace
