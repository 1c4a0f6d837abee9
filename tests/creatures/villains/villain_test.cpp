// Villains at the ranch: which pens they raid (and none at all without a pen
// to raid), their health and blow by the player's level, a raid that floors
// every dino of a pen and ends at the leaving point, and the player's
// slingshot turning the villain on the player, sending it away, or felling it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/QuestDataSO.h"
#include "core/data/ToolLevelTables.h"
#include "core/notifications/NotificationManager.h"
#include "creatures/ApplyDamageClass.h"
#include "creatures/VillagerVillainSpawner.h"
#include "creatures/VillainUIHealth.h"
#include "creatures/VillainVillager.h"
#include "creatures/Villain_AI.h"
#include "creatures/Villain_Attack.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerTypes.h"
#include "player/SlingshotManager.h"
#include "quests/QuestClass.h"
#include "quests/QuestTypes.h"
#include "quests/TimeIntervalEvent.h"
#include "ranch/DinoShelterUIHealth.h"
#include "ranch/RanchTypes.h"
#include "tests/creatures/dinos/FieldWorld.h"
#include "tests/ranch/PenWorld.h"

using namespace field_test;

namespace {

// Health 40 + 0.25 x 40 x level, blow 10 + 0.5 x 10 x level: at level 2 a
// villain has 60 health and hits for 20.
const char* kVillain = R"({
  "id": "root", "name": "Villain",
  "components": [
    {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.9, 0], "size": [0.8, 1.8, 0.8]},
    {"type": "NavMeshAgent", "speed": 4, "radius": 0.35, "stoppingDistance": 1.2},
    {"type": "HealthClass", "OnDie": [{"ref": "root", "method": "OnDie"}]},
    {"type": "Villain_Animation", "vfxSmoke": "villains/smoke"},
    {"type": "Villain_Attack", "atkCooldown": 0.5, "frameToWait": 10, "attackTotalDuration": 0.5},
    {"type": "VillainAI_States_GoToTargetPlace"},
    {"type": "VillainAI_States_AttackingTarget"},
    {"type": "Villain_AI"},
    {"type": "VillainVillager", "runSpeed": 7, "ragdoll": "villains/ragdoll",
     "baseHP": 40, "multiplierBaseHP": 0.25, "baseDMG": 10, "multiplierBaseDMG": 0.5},
    {"type": "VillainUIHealth", "healthBar": {"ref": "bar"}}
  ],
  "children": [{"id": "bar", "name": "Health Bar", "active": false, "components": [{"type": "WorldBar"}]}]
})";

// The collider is solid, unlike the villain's trigger. The health bar starts inactive and is tied
// to DinoShelter by its id.
const char* kPenDino = R"({
  "id": "root", "name": "Pen Dino",
  "components": [
    {"type": "BoxCollider", "center": [0, 0.8, 0], "size": [1, 1.6, 1.6]},
    {"type": "DinoShelter", "uiHealthBar": {"ref": "bar"}}
  ],
  "children": [{"id": "bar", "name": "Health Bar", "active": false,
                "components": [{"type": "WorldBar"}, {"type": "DinoShelterUIHealth"}]}]
})";

// Without gravity the stone flies in a straight line, so ShootAt can aim at the chest itself and
// needs no allowance for the drop.
const char* kStone = R"({
  "name": "Stone",
  "components": [
    {"type": "SphereCollider", "radius": 0.05},
    {"type": "Rigidbody", "mass": 0.1, "useGravity": false},
    {"type": "SlingshotProjectile", "lifeTime": 10}
  ]
})";

// Both villain numbers hold only at player level 2, which Ranch sets: 40 + 0.25 x 40 x 2 = 60 and
// 10 + 0.5 x 10 x 2 = 20. Change the level or the template and these must follow.
constexpr int kVillainHP = 60;
constexpr int kVillainBlow = 20;
// Chosen against a blow of 20, a dino goes 50, 30, 10, 0: three blows, the last one larger than
// what is left.
constexpr int kDinoHP = 50;

// The content members stand before the world because members are destroyed in reverse order: the
// world, which points at the species, slots, skins and quest, goes first. The raw pointers below
// it are filled by Ranch and Slingshot and belong to the world.
struct Villains : ::testing::Test {
  FieldContent files;
  Species species;
  // Must stay below species, since this initializer already calls it.
  DinoDataSO* raptor = species.Add("raptor", DINO_TYPE::NORMAL, kDinoHP);
  PenContent pensContent;
  QuestDataSO trigger;
  ItemData stone;
  SlingshotDataSO sling;
  std::unique_ptr<FieldWorld> w;
  ShelterEntityManager* pens = nullptr;
  PlayerProgressionManager* progression = nullptr;
  VillagerVillainSpawner* spawner = nullptr;
  TimeIntervalEvent* interval = nullptr;
  SlingshotManager* slingshot = nullptr;
  GameObject* camera = nullptr;
  GameObject* village = nullptr;
  std::vector<ShelterEntity*> scenePens;
  std::vector<VillainVillager*> attackers;

  // Pens 0..3 side by side north of the player, each with its entrance
  // towards the player and its leaving point to the east.
  void SetUp() override {
    RegisterPlayerTypes();
    RegisterRanchTypes();
    RegisterQuestTypes();
    files.Write("templates/villains/villain.json", kVillain);
    files.Write("templates/villains/pen_dino.json", kPenDino);
    files.Write("templates/villains/smoke.json", R"({"name": "Smoke"})");
    files.Write("templates/villains/ragdoll.json", R"({"name": "Villain Ragdoll"})");
    files.Write("templates/projectiles/stone.json", kStone);
    trigger.id = "villain_trigger";
    stone.id = stone.itemID = "stone";
    sling.statsEachLevel = {{7, 30}};
    SkinDataSO_Shelter* wood = pensContent.Skin("wood", 1, 100, 0);
    // The slot's place in pensContent.slots is also its pen number; Ranch, Put and the tests'
    // indexes all count on that order.
    for (int i = 0; i < 4; ++i) pensContent.Slot("pen" + std::to_string(i), i, 3, wood);
    w = std::make_unique<FieldWorld>(FreshDir(), species);
    w->world.Service<PlayerPrefs>().Open(files.root() / "prefs.db");
  }

  // The ranch with `unlocked` pens bought; `aquarium` is a water pen.
  void Ranch(std::vector<bool> unlocked, int aquarium = -1) {
    // This changes the shared content, not the world, so it would carry over into the next Ranch;
    // Restart sets it back.
    if (aquarium >= 0) pensContent.slots[static_cast<size_t>(aquarium)]->habitat = DINO_HABITAT::AQUARIUM;
    World& world = w->world;
    // The managers, pens and spawner refer to one another, so they are created and wired inside
    // one construction block, before the world takes its first step.
    world.BeginConstruction();
    world.CreateGameObject("SceneHandlerManager")->AddComponent<SceneHandlerManager>();
    world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    pens = world.CreateGameObject("ShelterEntityManager")->AddComponent<ShelterEntityManager>();
    pens->shelterScene = AssetRef<ScenePortalSO>(&pensContent.home);
    pens->baseDinoShelterModel = TemplateRef{"villains/pen_dino"};
    // Locked slots get a record too, which keeps shelterStatuses[i] in line with pen i. The
    // unlocked vector is indexed without a check, so it needs an entry for each of the four slots.
    for (size_t i = 0; i < pensContent.slots.size(); ++i) {
      ShelterRecord r;
      r.shelterIndex = AssetRef<ShopItemDataSO_ShelterSlot>(pensContent.slots[i].get());
      r.shelterIndexId = pensContent.slots[i]->shelterID;
      if (unlocked[i]) {
        r.isUnlocked = true;
        r.skinShelterID = "wood";
      }
      pens->shelterStatuses.push_back(r);
    }
    auto* slotsDb = world.CreateGameObject("ShelterIndexDatabase")->AddComponent<ShelterIndexDatabase>();
    for (auto& s : pensContent.slots) slotsDb->allShelterData.emplace_back(s.get());
    auto* skinsDb = world.CreateGameObject("AllSkinDatabase")->AddComponent<AllSkinDatabase>();
    for (auto& s : pensContent.skins) skinsDb->allItemData.emplace_back(s.get());
    world.CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
    progression = world.CreateGameObject("PlayerProgressionManager")->AddComponent<PlayerProgressionManager>();
    progression->playerMaxExp = 1000000;
    // The level behind kVillainHP and kVillainBlow.
    progression->playerLevel = 2;
    world.CreateGameObject("Toasts")->AddComponent<NotificationManager>();
    auto* handler = world.CreateGameObject("ShelterHandler")->AddComponent<ShelterHandler>();
    for (size_t i = 0; i < pensContent.slots.size(); ++i) {
      // The pens stand at x = -12, -4, 4 and 12, all at z = -14.
      const float x = -12.0f + 8.0f * static_cast<float>(i);
      GameObject* pen = world.CreateGameObject("Pen " + std::to_string(i));
      pen->transform().SetPosition({x, 0, -14});
      auto* entity = pen->AddComponent<ShelterEntity>();
      entity->shelterIndexData = AssetRef<ShopItemDataSO_ShelterSlot>(pensContent.slots[i].get());
      // The points are offsets from the pen. For pen 0 at (-12, 0, -14) the entrance is at (-12,
      // 0, -10) and the leaving point at (-7, 0, -6).
      entity->entrancePoint = Point(pen, "Entrance", {0, 0, 4});
      entity->leavingPoint = Point(pen, "Leaving", {5, 0, 8});
      entity->dinoShelterSpawnPositions = {Point(pen, "Spot", {0, 0, 0})};
      handler->shelterIndex.push_back({Handle<ShelterEntity>(entity), entity->shelterIndexData});
      scenePens.push_back(entity);
    }
    village = world.CreateGameObject("Village Road");
    village->transform().SetPosition({18, 0, 0});
    GameObject* go = world.CreateGameObject("Villain Spawner");
    interval = go->AddComponent<TimeIntervalEvent>();
    spawner = go->AddComponent<VillagerVillainSpawner>();
    spawner->villainSpawnPos = village;
    spawner->prefabVillager = TemplateRef{"villains/villain"};
    spawner->immediatelySpawnAfterQuestCompleted = AssetRef<QuestDataSO>(&trigger);
    spawner->timeIntervalEvent = interval;
    world.EndConstruction();
    w->Run(1.5f);  // the pens bind their records after a second
    // Each world has its own manager, so every call of Ranch subscribes anew and fills the list
    // that Restart emptied.
    pens->OnShelterAttacked.Subscribe([this](VillainVillager* v) { attackers.push_back(v); }, this);
  }
  // Parented without keeping the world position, then placed, so the vector given is an offset in
  // the parent's own space.
  GameObject* Point(GameObject* parent, const char* name, Vec3 local) {
    GameObject* p = w->world.CreateGameObject(name);
    p->transform().SetParent(&parent->transform(), false);
    p->transform().SetLocalPosition(local);
    return p;
  }
  // The player must own the dino before it can be put in a pen: AddDino fills the pointer that
  // AddDinoToShelter then takes. The check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  OwnedDinoPtr Put(size_t pen) {
    OwnedDinoPtr dino;
    w->registry->AddDino(raptor, dino);
    bool ok = false;
    pens->AddDinoToShelter(pensContent.slots.at(pen).get(), dino, false, ok);
    EXPECT_TRUE(ok);
    return dino;
  }
  // The underscore is needed: a member function named like the fixture itself would be read as a
  // constructor.
  std::vector<VillainVillager*> Villains_() { return w->world.FindObjectsOfType<VillainVillager>(); }
  // Live objects of that name, and where the last one stands.
  int Named(const std::string& name, Vec3* at = nullptr) {
    // Objects no longer alive are skipped even if the world still lists them. When nothing
    // matches, the position passed in stays as it was, which the ragdoll check makes use of.
    int n = 0;
    for (const auto& g : w->world.objects())
      if (g->IsAlive() && g->name() == name) {
        ++n;
        if (at) *at = g->transform().position();
      }
    return n;
  }
  // A new game in a fresh save folder, every pen a land pen again.
  void Restart() {
    // The old world goes first, while the content it points to is still there. The two lists hold
    // pointers into that world and must be emptied with it; the other pointers stay stale until
    // Ranch is called again.
    w.reset();
    scenePens.clear();
    attackers.clear();
    for (auto& s : pensContent.slots) s->habitat = DINO_HABITAT::SHELTER;
    w = std::make_unique<FieldWorld>(FreshDir(), species);
    w->world.Service<PlayerPrefs>().Open(files.root() / "prefs.db");
  }
  // Null both when there is no villain and when there is more than one, so a non-null result also
  // proves the count.
  VillainVillager* Only() {
    auto all = Villains_();
    return all.size() == 1 ? all[0] : nullptr;
  }
  // Steps until `done` holds or `seconds` pass; whether it held.
  template <class F>
  bool RunUntil(F done, float seconds) {
    // The condition is looked at before each step and once more after the last, so a condition
    // with side effects, like the one that follows the fleeing villain, runs for each step.
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (done()) return true;
      w->Step();
    }
    return done();
  }

  // The player's slingshot, aimed by the camera from the player's eyes.
  void Slingshot() {
    World& world = w->world;
    GameObject* managers = world.CreateGameObject("Player Managers");
    auto* data = managers->AddComponent<PlayerDataManager>();
    data->slingshotData = &sling;
    data->slingshotMaxHealth = data->slingshotCurrentHealth = 30;
    auto* bag = managers->AddComponent<InventoryManager>();
    camera = world.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    // The managers and the camera get a step before the bag is filled and the slingshot appears.
    w->Step();
    bag->AddItem(&stone, 20);
    GameObject* tool = world.CreateGameObject("Slingshot");
    // Kept inactive while its fields are filled, so it wakes with its ammo, spawn point and
    // projectile in place.
    tool->SetActive(false);
    slingshot = tool->AddComponent<SlingshotManager>();
    slingshot->ammoData = &stone;
    slingshot->projectileSpawnPoint = world.CreateGameObject("Stone Spawn");
    slingshot->slingshotProjectile = TemplateRef{"projectiles/stone"};
    tool->SetActive(true);
    w->Step();
  }
  // A full-power stone (14 damage) at the villain's chest.
  void ShootAt(const VillainVillager* v) {
    // A fixed eye point above the origin, where the player stands in these tests.
    const Vec3 eye(0, 1.6f, 0);
    // One metre up lies inside the villain's box, which reaches from 0 to 1.8. The aim does not
    // lead a moving target.
    const Vec3 chest = v->transform().position() + Vec3(0, 1, 0);
    const Vec3 dir = glm::normalize(chest - eye);
    camera->transform().SetPosition(eye);
    camera->transform().SetRotation(LookRotation(dir));
    // The stone starts 0.6 m along the line of sight, so spawn point and camera agree on the
    // direction.
    slingshot->projectileSpawnPoint->transform().SetPosition(eye + dir * 0.6f);
    slingshot->ShootProjectile(1);
    // Time for the stone to land; the tests read the villain's health right after this call.
    w->Run(0.1f);
  }
};

TEST_F(Villains, HealthAndBlowGrowWithThePlayersLevel) {
  // No pen is needed, because the villains here are made straight from the template and not by the
  // spawner.
  Ranch({false, false, false, false});
  struct Case {
    int baseHP;
    float multiplier;
    int level;
    int expected;
  };
  // Rounded half to even: 5.5 -> 6, 6.5 -> 6.
  const Case cases[] = {{100, 0.1f, 5, 150}, {100, 0.1f, 0, 100}, {5, 0.1f, 1, 6}, {5, 0.1f, 3, 6}, {40, 0.25f, 2, 60}};
  // With 5, 0.1 and level 3 the sum is 5 + 0.1 x 5 x 3 = 6.5, which gives 6, while level 1 gives
  // 5.5 and also 6. Rounding halves up would give 7 for the first, so the pair tells the two ways
  // apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameObject* go = Instantiate(TemplateRef{"villains/villain"}, Vec3(0), Quat(1, 0, 0, 0));
    auto* v = go->GetComponent<VillainVillager>();
    // Health and blow get the same inputs, so one expected number serves for both. All of this is
    // set before CalculatePower, which works from the values present when it is called.
    v->baseHP = v->baseDMG = c.baseHP;
    v->multiplierBaseHP = v->multiplierBaseDMG = c.multiplier;
    progression->playerLevel = c.level;
    v->CalculatePower();
    EXPECT_EQ(v->health->currentHealth, c.expected);
    EXPECT_EQ(v->health->maxHealth, c.expected);
    EXPECT_EQ(v->attack->dmg.amount, c.expected);
    EXPECT_EQ(v->calculatedHP, c.expected);
    EXPECT_EQ(v->calculatedDMG, c.expected);
    Destroy(go);
    w->Step();
  }
}

TEST_F(Villains, OnlyUnlockedLandPensWithADinoStandingAreRaided) {
  // Pen 0 locked (its record holds no dino: a locked pen takes none), pen 1
  // unlocked and empty, pen 2 an unlocked aquarium with a dino, pen 3
  // unlocked with a dino.
  Ranch({false, true, true, true}, 2);
  Put(2);
  OwnedDinoPtr kept = Put(3);
  // Only pen 3 qualifies, so the answer may not depend on the seed. Twelve seeds give a wrongly
  // admitted pen several chances to be picked.
  for (int i = 0; i < 12; ++i) {
    Random::InitState(static_cast<uint32_t>(100 + i));
    EXPECT_EQ(spawner->GetShelterTarget(), scenePens[3]);
  }
  spawner->SpawnVillain();
  VillainVillager* v = Only();
  ASSERT_NE(v, nullptr);
  // Pen, entrance and leaving point are all set by the time SpawnVillain returns; no step has run
  // yet.
  EXPECT_EQ(v->shelterToGo.get(), scenePens[3]);
  EXPECT_EQ(v->placeToGo.get(), scenePens[3]->entrancePoint.get());
  EXPECT_EQ(v->placeToLeave.get(), scenePens[3]->leavingPoint.get());
  EXPECT_NEAR(Distance(v->transform().position(), village->transform().position()), 0, 0.5f);
  EXPECT_EQ(Named("Smoke"), 1);  // it comes in a puff of smoke

  // A second call sends a second villain while the first still raids.
  spawner->SpawnVillain();
  EXPECT_EQ(Villains_().size(), 2u);
}

TEST_F(Villains, WithoutAPenToRaidNoVillainComesAndAWarningSaysWhy) {
  struct Case {
    const char* name;
    std::vector<bool> unlocked;
    int aquarium;
    bool floored;  // the kept dino has no health left
  };
  const Case cases[] = {{"no pen bought", {false, false, false, false}, -1, false},
                        {"bought pens are empty", {true, true, false, false}, -1, false},
                        {"only the aquarium holds dinos", {true, true, false, false}, 1, false},
                        {"every kept dino is down", {true, false, false, false}, -1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ranch builds into the current world, so each case needs the new one that Restart makes at
    // the end of the loop.
    Ranch(c.unlocked, c.aquarium);
    if (c.aquarium >= 0) Put(static_cast<size_t>(c.aquarium));
    // Exactly its full health, so the dino is still kept in the pen but has nothing left.
    if (c.floored) Put(0)->TakeDamageHealth(kDinoHP);
    // Made after the set-up, so only the messages of the two attempts below are counted.
    LogCapture log;
    QuestClass::OnQuestCompleted.Invoke(&trigger);
    w->Run(1.5f);
    spawner->SpawnVillain();
    EXPECT_TRUE(Villains_().empty());
    // One warning from the quest, whose villain is due within the 1.5 seconds run above, and one
    // from the direct call.
    EXPECT_EQ(log.Count(VillagerVillainSpawner::kNothingToRaid), 2);
    Restart();
  }
}

TEST_F(Villains, ARaidFloorsEveryDinoOfThePenThenTheVillainGoes) {
  Ranch({true, false, false, false});
  OwnedDinoPtr a = Put(0), b = Put(0);
  std::vector<int> hitsA, hitsB;
  // Each change of health is noted in order, so the lists show the number of blows as well as the
  // end result.
  a->OnHealthChanged.Subscribe([&](int c, int) { hitsA.push_back(c); }, this);
  b->OnHealthChanged.Subscribe([&](int c, int) { hitsB.push_back(c); }, this);
  // Any value other than 0 will do; it makes the restart of the interval visible.
  interval->timeElapsed = 17;

  // The trigger quest: the villain comes a second later and the interval
  // starts again.
  QuestClass::OnQuestCompleted.Invoke(&trigger);
  EXPECT_EQ(interval->timeElapsed, 0);
  // The two runs bracket the delay of one second: nobody after 0.9 s, one villain after 1.1 s.
  w->Run(0.9f);
  EXPECT_TRUE(Villains_().empty());
  w->Run(0.2f);
  VillainVillager* v = Only();
  ASSERT_NE(v, nullptr);
  // The handle turns empty when the villain is destroyed, while the raw pointer would dangle. From
  // the wait for its end onwards only the handle may be used.
  Handle<VillainVillager> villain = v;
  EXPECT_EQ(v->health->currentHealth, kVillainHP);
  EXPECT_EQ(v->attack->dmg.amount, kVillainBlow);

  // It walks to the pen and starts on its dinos.
  ASSERT_TRUE(RunUntil([&] { return pens->shelterStatuses[0].beingAttacked; }, 20));
  // The entrance is 4 m from the pen's centre, so a villain that strikes from there is still
  // within 5.
  EXPECT_LT(Distance(v->transform().position(), scenePens[0]->transform().position()), 5.0f);
  ASSERT_FALSE(attackers.empty());
  EXPECT_EQ(attackers.front(), v);

  // Blow after blow until both dinos are down; then it runs for the
  // leaving point and is gone, and the pen is no longer under attack.
  Vec3 last = v->transform().position();
  bool ran = false;
  // The handle is tested first, since the villain can vanish in any step. Until then its position
  // is noted, so `last` ends as the place where it was last seen, and `ran` stays true once it has
  // been seen leaving at run speed.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!villain) return true;
        last = villain->transform().position();
        if (villain->ai->isLeaving) ran = ran || villain->ai->agent->speed() == villain->runSpeed;
        return false;
      },
      40));
  // 50 - 20 = 30, then 10, and the third blow stops at 0 instead of -10. A fourth entry would mean
  // that a floored dino was hit again.
  EXPECT_EQ(hitsA, (std::vector<int>{30, 10, 0}));
  EXPECT_EQ(hitsB, (std::vector<int>{30, 10, 0}));
  EXPECT_TRUE(ran);
  EXPECT_LT(Distance(last, scenePens[0]->leavingPoint->transform().position()), 3.5f);
  EXPECT_FALSE(pens->shelterStatuses[0].beingAttacked);
  for (DinoShelter* penDino : w->world.FindObjectsOfType<DinoShelter>()) EXPECT_TRUE(penDino->isDinoPassedOut);
  // The player never joined in, so the raid must not have cost them health.
  EXPECT_EQ(w->playerHealth->currentHealth, w->playerHealth->maxHealth);
}

TEST_F(Villains, TheSlingshotTurnsTheVillainOnThePlayerAndSendsItAwayAtAThirdOfItsHealth) {
  Ranch({true, false, false, false});
  OwnedDinoPtr a = Put(0), b = Put(0);
  Slingshot();
  spawner->SpawnVillain();
  Handle<VillainVillager> v = Only();
  ASSERT_TRUE(v);
  // The sum of both dinos is used because either may be hit first.
  ASSERT_TRUE(RunUntil([&] { return a->currentHealth + b->currentHealth < 2 * kDinoHP; }, 20));

  // Hurt above a third of its health, it leaves the dinos for the player.
  ShootAt(v.get());
  EXPECT_EQ(v->health->currentHealth, kVillainHP - 14);
  EXPECT_TRUE(v->ai->isAttackedByPlayer);
  EXPECT_EQ(v->ai->targetAttack.get(), w->player);
  WorldBar* bar = v->GetComponent<VillainUIHealth>()->healthBar.get();
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  // 46 of 60 is about 0.767; the bar, inactive in the template, is now shown.
  EXPECT_NEAR(bar->fill(), 46.0f / 60.0f, 1e-4f);
  // Taken after the villain has turned, so blows that landed earlier do not count against the
  // check below.
  const int penHealth = a->currentHealth + b->currentHealth;
  const int before = w->playerHealth->currentHealth;
  ASSERT_TRUE(RunUntil([&] { return w->playerHealth->currentHealth < before; }, 20));
  // The wait ends at the first loss of health, so the difference is exactly one blow.
  EXPECT_EQ(w->playerHealth->currentHealth, before - kVillainBlow);
  EXPECT_LT(Distance(v->transform().position(), w->player->transform().position()), 2.0f);
  w->Run(3);
  EXPECT_EQ(a->currentHealth + b->currentHealth, penHealth);  // the dinos are left alone
  // At least one more blow must land in the three seconds. How many exactly depends on the
  // attack's timing, so only the bound is checked.
  EXPECT_LE(w->playerHealth->currentHealth, before - 2 * kVillainBlow);

  // 32 of 60 still fights; 18 of 60 is exactly 30 %: it runs.
  ShootAt(v.get());
  EXPECT_EQ(v->health->currentHealth, 32);
  EXPECT_FALSE(v->ai->isLeaving);
  ShootAt(v.get());
  EXPECT_EQ(v->health->currentHealth, 18);
  EXPECT_TRUE(v->ai->isLeaving);
  EXPECT_EQ(v->ai->agent->speed(), v->runSpeed);
  EXPECT_TRUE(RunUntil([&] { return !v; }, 20));
  EXPECT_FALSE(pens->shelterStatuses[0].beingAttacked);
}

TEST_F(Villains, AFelledVillainLeavesItsBodyAndNoReward) {
  Ranch({true, false, false, false});
  Put(0);
  Slingshot();
  spawner->SpawnVillain();
  Handle<VillainVillager> v = Only();
  ASSERT_TRUE(RunUntil([&] { return pens->shelterStatuses[0].beingAttacked; }, 20));
  // Noted before the first shot, so any experience given for the kill would show at the end.
  const int exp = progression->playerCurrentExp;
  Vec3 at(0);
  // 60 health falls to 46, 32, 18 and 4, so the fifth stone of 14 is the one that fells it. From
  // the third on it is running away and is shot on the way. The position is taken before each shot
  // because the villain may be gone after it.
  for (int shot = 0; shot < 5 && v; ++shot) {
    at = v->transform().position();
    ShootAt(v.get());
  }
  EXPECT_FALSE(v);
  // Starts far away, so the distance check fails too if no ragdoll is found.
  Vec3 body(100);
  EXPECT_EQ(Named("Villain Ragdoll", &body), 1);
  EXPECT_LT(Distance(body, at), 1.0f);
  EXPECT_FALSE(pens->shelterStatuses[0].beingAttacked);
  EXPECT_EQ(progression->playerCurrentExp, exp);
  EXPECT_EQ(w->tally->allDinoKilled, 0);
}

TEST_F(Villains, DinosCannotHurtItAndHitsNotFromThePlayerOnlyCostHealth) {
  Ranch({true, false, false, false});
  Put(0);
  spawner->SpawnVillain();
  VillainVillager* v = Only();
  ASSERT_NE(v, nullptr);
  w->Run(0.5f);

  // A wild dino's bite over the villain: dinos hit dinos and the player only.
  DinoBase* biter = w->Spawn(raptor, v->transform().position() + Vec3(1.5f, 0, 0));
  w->Step();
  // With its AI off the dino does not attack by itself, and the only bite is the one made by hand
  // below.
  biter->dinoAI->SetEnabled(false);
  GameObject* area = w->world.CreateGameObject("Bite");
  area->transform().SetPosition(v->transform().position() + Vec3(0, 1, 0));
  auto* bite = area->AddComponent<HitBoxArea>();
  bite->radiusSize = 2;
  // The area and the villain's surroundings were placed by hand, so physics is updated before the
  // overlap is asked for.
  Physics::SyncTransforms();
  // Shows that the sphere does reach colliders, so the untouched health below is not simply the
  // result of an empty search.
  ASSERT_FALSE(Physics::OverlapSphere(area->transform().position(), 2).empty());
  DamageClass dinoHit;
  dinoHit.damageSource = biter->gameObject();
  dinoHit.amount = 15;
  ApplyDamageClass::ApplyDamageArea(bite, dinoHit);
  EXPECT_EQ(v->health->currentHealth, kVillainHP);

  // A hit that does not come from the player costs health and nothing else.
  DamageClass stray;
  stray.damageSource = biter->gameObject();
  stray.amount = 10;
  // Goes straight to the health component and so passes by the choice of targets that
  // ApplyDamageArea makes. The same dino as source now costs 10 health, yet the villain neither
  // turns on anyone nor flees at 50 of 60.
  ApplyDamageClass::Apply(stray, v->health.get());
  EXPECT_EQ(v->health->currentHealth, kVillainHP - 10);
  EXPECT_FALSE(v->ai->isAttackedByPlayer);
  EXPECT_FALSE(v->ai->isLeaving);
}

TEST_F(Villains, AVillainGoneWithItsSceneLeavesNoPenMarkedAsAttacked) {
  Ranch({true, false, false, false});
  Put(0);
  spawner->SpawnVillain();
  Handle<VillainVillager> v = Only();
  ASSERT_TRUE(RunUntil([&] { return pens->shelterStatuses[0].beingAttacked; }, 20));
  // The pens' records outlive the home scene; a raider unloaded with it must
  // not leave its pen marked, or the next raid would come without a warning.
  Destroy(v->gameObject());
  w->Step();
  EXPECT_FALSE(v);
  EXPECT_FALSE(pens->shelterStatuses[0].beingAttacked);
}

}  // namespace
