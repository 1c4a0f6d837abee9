// The damage model: kill thresholds, invulnerability, a body that dies
// once, the damage-number event, the area team rule, pen dinos and the
// continuous dealer.
#include <gtest/gtest.h>

#include "creatures/ApplyDamageClass.h"
#include "creatures/DamageBodies.h"
#include "creatures/HealthClass.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

// The durations below are counted in these steps: 0.25 s is 4 of them, 0.5 s is 8 and 1 s is 16,
// while 0.3 s falls between steps 4 and 5.
constexpr float kStep = 0.0625f;  // exact in binary, so the timings are too

class TeamBody : public Component, public DinoBody {
 public:
  DINO_TEAM team = DINO_TEAM::ENEMY;
  DINO_TEAM GetDinoTeam() const override { return team; }
};

// Marks a body as the player's. While `ride` points at a living body, hits on the player go there
// and `redirected` counts them; a null `ride` leaves them with the player.
class PlayerStandIn : public Component, public PlayerBody {
 public:
  Handle<HealthClass> ride;
  int redirected = 0;
  HealthClass* DamageRedirectTarget() override { return ride.get(); }
  void OnRedirectedDamage() override { ++redirected; }
};

// Records each applied hit as amount and position, in order, so a test can tell applied hits from
// those that changed nothing.
struct Damage : ::testing::Test {
  World world;
  std::vector<std::pair<int, Vec3>> applied;
  Subscription sub = 0;

  Damage() {
    sub = ApplyDamageClass::OnDamageApplied.Subscribe([this](int a, Vec3 p) { applied.push_back({a, p}); });
  }
  // The event is shared by the whole program and its handler holds `this`, so a subscription left
  // behind would write into a destroyed fixture during the next test.
  ~Damage() override { ApplyDamageClass::OnDamageApplied.Unsubscribe(sub); }

  HealthClass* Body(const std::string& name, int hp, Vec3 pos = Vec3(0)) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(pos);
    auto* h = go->AddComponent<HealthClass>();
    h->SetHealth(hp);
    return h;
  }
  // A body with 50 health, a team and a 0.5 m sphere. The area tests need the collider to find it
  // and the team to choose it.
  HealthClass* Dino(const std::string& name, DINO_TEAM team, Vec3 pos) {
    HealthClass* h = Body(name, 50, pos);
    h->gameObject()->AddComponent<TeamBody>()->team = team;
    h->gameObject()->AddComponent<SphereCollider>()->radius = 0.5f;
    return h;
  }
  // The source decides which team an area hit reaches and where a pen dino's number appears, so
  // leaving it null is a case of its own.
  static DamageClass Hit(int amount, GameObject* source = nullptr) {
    DamageClass d;
    d.amount = amount;
    d.damageSource = source;
    return d;
  }
};

// The handlers hold `this` and are not removed, so a counter has to live until the last hit on the
// bodies it watches. One counter may watch several bodies and then holds their sum.
struct Counter {
  int hits = 0, deaths = 0;
  void Watch(HealthClass* h) {
    h->OnTakeDamage.Subscribe([this](const DamageClass*) { ++hits; });
    h->OnDieAction.Subscribe([this] { ++deaths; });
  }
};

TEST_F(Damage, KillThresholdsAndInvulnerability) {
  struct Case {
    const char* name;
    int hp;
    int amount;
    bool viaDecrease;
    bool invulnerable;
    int hits, deaths, left;
  };
  // The killing blow raises the death event alone: 10 - 10 gives 0 hits and 1 death, while 10 - 9
  // gives 1 hit and no death.
  const Case cases[] = {
      {"a hit to exactly 0 kills", 10, 10, false, false, 0, 1, 0},
      {"a hit leaving 1 does not", 10, 9, false, false, 1, 0, 1},
      {"a plain decrease to 0 kills", 10, 10, true, false, 0, 1, 0},
      {"a plain decrease leaving 1 does not", 10, 9, true, false, 1, 0, 1},
      {"an invulnerable body takes nothing", 10, 50, false, true, 0, 0, 10},
  };
  for (const Case& c : cases) {
    HealthClass* h = Body("body", c.hp);
    h->isInvulnerable = c.invulnerable;
    Counter n;
    n.Watch(h);
    if (c.viaDecrease)
      h->DecreaseHealth(c.amount);
    else
      h->TakeDamage(Hit(c.amount));
    EXPECT_EQ(n.hits, c.hits) << c.name;
    EXPECT_EQ(n.deaths, c.deaths) << c.name;
    EXPECT_EQ(h->currentHealth, c.left) << c.name;
  }
}

TEST_F(Damage, ABodyDiesOnceUntilItsOwnerRestoresIt) {
  HealthClass* h = Body("raptor", 10);
  Counter n;
  n.Watch(h);
  // 10 - 15 leaves -5, as a body's health is not floored at 0. The second hit, the decrease, the
  // direct Die and the heal must all leave that value and the single death alone.
  ApplyDamageClass::Apply(Hit(15), h);
  ApplyDamageClass::Apply(Hit(15), h);
  h->DecreaseHealth(3);
  h->Die();
  h->GetHeal(5);
  EXPECT_EQ(n.deaths, 1);
  EXPECT_EQ(h->currentHealth, -5);
  EXPECT_EQ(applied.size(), 1u);  // the hits on the dead body changed nothing

  h->SetMaxHealth();  // the owner brings it back (the player's respawn)
  ApplyDamageClass::Apply(Hit(10), h);
  EXPECT_EQ(n.deaths, 2);
}

TEST_F(Damage, DamageNumbersFollowAppliedHitsOnly) {
  HealthClass* a = Body("a", 30, {1, 0, 0});
  HealthClass* b = Body("b", 30, {2, 0, 0});
  HealthClass* c = Body("c", 30, {3, 0, 0});
  // The list overload reports one number per body in list order, so the third entry carries the
  // position of `c`.
  ApplyDamageClass::Apply(Hit(5), std::vector<HealthClass*>{a, b, c});
  ASSERT_EQ(applied.size(), 3u);
  EXPECT_EQ(applied[2].second, Vec3(3, 0, 0));
  c->isInvulnerable = true;
  ApplyDamageClass::Apply(Hit(5), c);
  ApplyDamageClass::Apply(Hit(0), a);  // nothing changed: nothing to show
  a->TakeDamage(Hit(5));               // a direct hit is not an applied one
  EXPECT_EQ(applied.size(), 3u);
}

TEST_F(Damage, PenDinoRecordsFloorAtZeroAndShowWhereTheHitLanded) {
  OwnedDino penned;
  penned.currentHealth = 8;
  std::vector<int> healthEvents;
  penned.OnHealthChanged.Subscribe([&](int current, int) { healthEvents.push_back(current); });
  GameObject* villain = world.CreateGameObject("villain");
  villain->transform().SetPosition({5, 0, 0});
  // A hit with a source shows its number at the source, here x = 5, and not at the position passed
  // in, x = 9.
  ApplyDamageClass::Apply(Hit(3, villain), penned, Vec3(9, 0, 0));
  ApplyDamageClass::Apply(Hit(20), penned, Vec3(9, 0, 0));  // no source: the dino's own place
  ApplyDamageClass::Apply(Hit(20), penned, Vec3(9, 0, 0));  // already at 0: nothing
  EXPECT_EQ(penned.currentHealth, 0);
  // 8 - 3 is 5, then 5 - 20 stops at 0. The third hit still raises the record's health event but
  // adds no damage number.
  EXPECT_EQ(healthEvents, (std::vector<int>{5, 0, 0}));  // the record reports each hit
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[0].second, Vec3(5, 0, 0));
  EXPECT_EQ(applied[1].second, Vec3(9, 0, 0));
}

TEST_F(Damage, AreaHitsTheOppositeTeamAndEachBodyOnce) {
  HealthClass* enemy = Dino("enemy", DINO_TEAM::ENEMY, {1, 0, 0});
  HealthClass* companion = Dino("companion", DINO_TEAM::PLAYER, {-1, 0, 0});
  HealthClass* player = Body("player", 100, {0, 0, 1});
  player->gameObject()->AddComponent<PlayerStandIn>();
  player->gameObject()->AddComponent<BoxCollider>();
  // A second collider on the enemy: still one entry.
  enemy->gameObject()->AddComponent<BoxCollider>();
  HealthClass* far = Dino("far", DINO_TEAM::ENEMY, {30, 0, 0});
  GameObject* rock = world.CreateGameObject("rock");
  // A collider without health: it must never turn up among the targets.
  rock->AddComponent<BoxCollider>();

  GameObject* areaObject = world.CreateGameObject("area");
  auto* area = areaObject->AddComponent<HitBoxArea>();
  area->radiusSize = 3;
  GameObject* enemyDino = enemy->gameObject();
  GameObject* playerDino = companion->gameObject();
  GameObject* stone = world.CreateGameObject("stone");
  world.Step(0.02f);

  auto names = [&](GameObject* source) {
    std::vector<std::string> out;
    // This call only selects. The four queries take no health, which the later check of 46 relies
    // on.
    for (HealthClass* h : ApplyDamageClass::SendDamageToTargetArea(area, Hit(1, source)))
      out.push_back(h->gameObject()->name());
    // Sorting makes the comparison independent of the order found, and a body listed twice would
    // still show as two equal names.
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(playerDino), (std::vector<std::string>{"enemy"}));
  EXPECT_EQ(names(enemyDino), (std::vector<std::string>{"companion", "player"}));
  // A source without a team counts as the player's side against dinos, sparing the companion, yet
  // it reaches the player too.
  EXPECT_EQ(names(stone), (std::vector<std::string>{"enemy", "player"}));
  EXPECT_EQ(names(nullptr), (std::vector<std::string>{"enemy", "player"}));

  area->areaType = HitBoxArea::AREA_TYPE::SQUARE;
  area->boxSize = Vec3(2.5f, 2, 0.5f);  // reaches x = +-1.25, z = +-0.25
  // The enemy at x = 1 is inside and the player at z = 1 outside. The companion at x = -1 is in
  // reach as well, but the team rule drops it.
  EXPECT_EQ(names(stone), (std::vector<std::string>{"enemy"}));

  ApplyDamageClass::ApplyDamageArea(area, Hit(4, stone));
  EXPECT_EQ(enemy->currentHealth, 46);
  EXPECT_EQ(far->currentHealth, 50);
}

TEST_F(Damage, TheRidingPlayersHitsGoToTheRide) {
  HealthClass* player = Body("player", 100);
  auto* link = player->gameObject()->AddComponent<PlayerStandIn>();
  HealthClass* ride = Body("ride", 40);
  link->ride = ride;
  Counter n;
  n.Watch(player);
  // The whole hit moves over: 40 - 15 leaves the ride 25, with one damage number and no hit event
  // on the player.
  ApplyDamageClass::Apply(Hit(15), player);
  EXPECT_EQ(player->currentHealth, 100);
  EXPECT_EQ(ride->currentHealth, 25);
  EXPECT_EQ(link->redirected, 1);
  EXPECT_EQ(n.hits, 0);
  EXPECT_EQ(applied.size(), 1u);

  link->ride = nullptr;  // dismounted
  player->DecreaseHealth(5);
  EXPECT_EQ(player->currentHealth, 95);
}

TEST_F(Damage, ContinuousDealerHitsEachTargetOncePerInterval) {
  HealthClass* enemy = Dino("enemy", DINO_TEAM::ENEMY, {1, 0, 0});
  HealthClass* other = Dino("other", DINO_TEAM::ENEMY, {-1, 0, 0});
  GameObject* skill = world.CreateGameObject("skill");
  auto* area = skill->AddComponent<HitBoxArea>();
  area->radiusSize = 3;
  world.Step(kStep);

  ContinuousDamageStruct burn;
  burn.damageArea = area;
  burn.damageClass = Hit(2);
  burn.damageDuration = 0.5f;
  burn.damageIntervalReset = 0.3f;
  DamageContinuousDealer* dealer = ApplyDamageClass::ApplyDamageContinuous(skill, burn);
  // The dealer destroys its own object when its time is up, so the test keeps a handle, which then
  // reads as false, instead of the raw pointer.
  Handle<GameObject> dealerObject = dealer->gameObject();
  EXPECT_EQ(dealerObject->transform().parent(), &skill->transform());
  EXPECT_EQ(enemy->currentHealth + other->currentHealth, 98);  // the first step runs at once
  // Ten steps are 0.625 s, past the 0.5 s duration. A third round would need 0.6 s, so each target
  // takes two hits of 2: 50 - 4 = 46.
  world.RunFrames(10, kStep);
  // One new target a frame, both hit again once the list empties after 0.3 s.
  EXPECT_EQ(enemy->currentHealth, 46);
  EXPECT_EQ(other->currentHealth, 46);
  EXPECT_FALSE(dealerObject);

  ContinuousDamageStruct none = burn;
  none.damageDuration = 0;
  // With no duration the object is already gone when the call returns, and not even the immediate
  // first step deals damage: the sum stays 46 + 46.
  Handle<GameObject> idle = ApplyDamageClass::ApplyDamageContinuous(skill, none)->gameObject();
  EXPECT_FALSE(idle);
  world.Step(kStep);
  EXPECT_EQ(enemy->currentHealth + other->currentHealth, 92);
}

TEST_F(Damage, AContinuousDealerWhoseIntervalEndsExactlyOnAFrameHitsOncePerInterval) {
  // 0.25 s is four whole steps: the countdown lands on 0 exactly.
  std::vector<HealthClass*> targets;
  // At one new target a frame, three targets fit into an interval of four steps.
  for (float x : {1.0f, -1.0f, 0.0f}) targets.push_back(Dino("target", DINO_TEAM::ENEMY, {x, 0, 1}));
  GameObject* skill = world.CreateGameObject("skill");
  auto* area = skill->AddComponent<HitBoxArea>();
  area->radiusSize = 3;
  world.Step(kStep);
  Counter hits;
  for (HealthClass* t : targets) hits.Watch(t);

  ContinuousDamageStruct burn;
  burn.damageArea = area;
  burn.damageClass = Hit(1);
  burn.damageDuration = 1;
  burn.damageIntervalReset = 0.25f;
  Handle<GameObject> dealer = ApplyDamageClass::ApplyDamageContinuous(skill, burn)->gameObject();
  // Twenty steps are 1.25 s, so a dealer that ran on into a fifth interval after 1 s would push
  // the count above 12.
  world.RunFrames(20, kStep);
  EXPECT_FALSE(dealer);
  EXPECT_EQ(hits.hits, 12) << "three targets, each hit in each of the four intervals";
  // The total alone could hide an uneven split; 50 - 4 on each target shows that every one took
  // its four hits.
  for (HealthClass* t : targets) EXPECT_EQ(t->currentHealth, 46);
}

}  // namespace
