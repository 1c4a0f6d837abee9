// The field dino's state machine: its start, reactions to the player by
// temperament at the species radii, hits, joining a fight, fleeing, and the
// companion following the player's target and stance.
#include <gtest/gtest.h>

#include "creatures/ApplyDamageClass.h"
#include "creatures/AttackState.h"
#include "creatures/ChaseState.h"
#include "creatures/DinoSpawnClass.h"
#include "creatures/FleeState.h"
#include "creatures/IdleState.h"
#include "tests/creatures/dinos/FieldWorld.h"

using namespace eng;
using namespace field_test;

namespace {

struct AiTest : ::testing::Test {
  FieldContent content;
  std::filesystem::path dir = FreshDir();
  Species species;
  DinoDataSO* normal = species.Add("normal", DINO_TYPE::NORMAL);
  DinoDataSO* coward = species.Add("coward", DINO_TYPE::COWARD);
  DinoDataSO* aggressive = species.Add("aggressive", DINO_TYPE::AGGRESSIVE);
  LogCapture log;
  std::unique_ptr<FieldWorld> w;

  void SetUp() override {
    // Draws of 0.99 keep every chance roll failing unless a test says otherwise.
    Random::SetSource(std::make_shared<ScriptedRandomSource>(std::deque<double>{}, 0.99));
    w = std::make_unique<FieldWorld>(dir, species);
    w->Step();
  }
  void TearDown() override {
    w.reset();
    Random::SetSource(nullptr);
    std::filesystem::remove_all(dir);
  }
  // A wild dino at `at` standing on one waypoint (its own spot), AI started.
  DinoBase* Wild(const DinoDataSO* s, Vec3 at) {
    DinoBase* d = DinoSpawnClass::SpawnDino(s, at, false);
    d->SetWayPoints({at});
    w->Run(0.4f);
    return d;
  }
  void PlayerAt(Vec3 p) { w->player->transform().SetPosition(p); }
};

TEST_F(AiTest, TheMachineStartsIdleAfterTheFirstFrameAndADelay) {
  DinoBase* d = DinoSpawnClass::SpawnDino(normal, Vec3(20, 0, 20), false);
  d->SetWayPoints({Vec3(20, 0, 20)});
  w->Step();
  EXPECT_FALSE(d->dinoAI->currentState);
  w->Run(0.24f);
  EXPECT_FALSE(d->dinoAI->currentState);
  w->Run(0.12f);
  EXPECT_EQ(d->dinoAI->stateSTATUS, "IDLE");

  // A dino hit before its start goes straight to chase.
  DinoBase* early = DinoSpawnClass::SpawnDino(normal, Vec3(-20, 0, 20), false);
  w->Step();  // its first frame: it listens to hits from now on
  DamageClass hit;
  hit.amount = 1;
  hit.damageSource = w->player;
  ApplyDamageClass::Apply(hit, early->health.get());
  EXPECT_EQ(early->dinoAI->stateSTATUS, "CHASE");
}

TEST_F(AiTest, TemperamentDecidesTheReactionAtTheAwarenessRadius) {
  struct Case {
    const DinoDataSO* species;
    float distance;
    const char* expected;
  };
  const Case cases[] = {
      {aggressive, kAwareness - 0.5f, "CHASE"}, {aggressive, kAwareness + 0.5f, "IDLE"},
      {coward, kAwareness - 0.5f, "FLEE"},      {coward, kAwareness + 0.5f, "IDLE"},
      {normal, kAwareness - 0.5f, "IDLE"},  // an unhurt normal dino ignores the player
  };
  float x = -30;
  for (const Case& c : cases) {
    Vec3 at(x, 0, -20);
    x += 15;
    DinoBase* d = Wild(c.species, at);
    PlayerAt(at + Vec3(0, 0, c.distance));
    w->Step(2);
    EXPECT_EQ(d->dinoAI->stateSTATUS, c.expected) << c.species->id << " at " << c.distance;
    PlayerAt(Vec3(0, 0, 35));
    w->Run(4);  // out of sight again: chasers and runners settle
  }
}

TEST_F(AiTest, AnAggressiveDinoGivesUpBeyondItsChaseRadius) {
  DinoBase* d = Wild(aggressive, Vec3(0, 0, -10));
  d->dinoAI->agent->SetSpeed(0.01f);  // stays put, so the distances are the test's
  PlayerAt(Vec3(0, 0, -10 + kAwareness - 1));
  w->Step(2);
  ASSERT_EQ(d->dinoAI->stateSTATUS, "CHASE");
  PlayerAt(Vec3(0, 0, -10 + kAwareness + 0.9f));  // within I + 1: keeps chasing
  w->Step(2);
  EXPECT_EQ(d->dinoAI->stateSTATUS, "CHASE");
  PlayerAt(Vec3(0, 0, -10 + kAwareness + 1.2f));
  w->Step();
  EXPECT_EQ(d->dinoAI->stateSTATUS, "IDLE");
}

TEST_F(AiTest, ChaseTurnsIntoAttackInRangeAndTheAttackBites) {
  DinoBase* d = Wild(aggressive, Vec3(0, 0, -10));
  w->playerHealth->SetHealth(100);
  PlayerAt(Vec3(0, 0, -10 + 4));
  w->Run(3);
  EXPECT_EQ(d->dinoAI->stateSTATUS, "ATTACK");
  EXPECT_LT(w->playerHealth->currentHealth, 100);
  // A hit during the attack changes nothing.
  DamageClass hit;
  hit.amount = 1;
  hit.damageSource = w->player;
  ApplyDamageClass::Apply(hit, d->health.get());
  EXPECT_EQ(d->dinoAI->stateSTATUS, "ATTACK");
  // After the attack the agent keeps the attack radius as its stopping distance.
  PlayerAt(Vec3(0, 0, 30));
  w->Step(2);
  EXPECT_EQ(d->dinoAI->stateSTATUS, "IDLE");
  EXPECT_FLOAT_EQ(d->dinoAI->agent->stoppingDistance(), kTrigger);
}

TEST_F(AiTest, ANormalDinoFightsBackAndRegistersEveryAttacker) {
  DinoBase* d = Wild(normal, Vec3(0, 0, -10));
  PlayerAt(Vec3(0, 0, -10 + 3));
  DamageClass byPlayer;
  byPlayer.amount = 5;
  byPlayer.damageSource = w->player;
  ApplyDamageClass::Apply(byPlayer, d->health.get());
  EXPECT_EQ(d->dinoAI->stateSTATUS, "CHASE");
  EXPECT_EQ(d->dinoAI->threat.get(), w->player);
  GameObject* other = w->world.CreateGameObject("other attacker");
  DamageClass byOther = byPlayer;
  byOther.damageSource = other;
  ApplyDamageClass::Apply(byOther, d->health.get());
  ApplyDamageClass::Apply(byPlayer, d->health.get());
  ASSERT_EQ(d->dinoAI->registeredthreats.size(), 2u);
  EXPECT_EQ(d->dinoAI->threat.get(), w->player) << "the first attacker stays the threat";
  d->dinoAI->SwitchDiffirentTarget();
  EXPECT_EQ(d->dinoAI->threat.get(), other);

  // A hit without a source registers nothing.
  DamageClass starving;
  starving.amount = 1;
  d->health->TakeDamage(starving);
  EXPECT_TRUE(log.Contains("KOK NULL"));
  EXPECT_EQ(d->dinoAI->registeredthreats.size(), 1u);
}

TEST_F(AiTest, WildDinosMayJoinTheFightThePlayerStartedButCowardsNever) {
  DinoBase* helper = Wild(normal, Vec3(-4, 0, -10));
  DinoBase* scared = Wild(coward, Vec3(25, 0, -10));
  helper->dinoAI->agent->SetSpeed(0.01f);
  GameObject* victim = w->world.CreateGameObject("victim");
  HealthClass* victimHealth = victim->AddComponent<HealthClass>();
  PlayerAt(Vec3(0, 0, -10));  // within I of the helper
  w->Step();
  w->attackStatus->SetTarget(victimHealth);
  auto src = std::make_shared<ScriptedRandomSource>(std::deque<double>{0.9}, 0.1);
  Random::SetSource(src);
  w->Step();  // the first check fails the roll (0.9 > 0.25) and starts the 10 s cooldown
  EXPECT_EQ(helper->dinoAI->stateSTATUS, "IDLE");
  w->Run(9.5f);
  EXPECT_EQ(helper->dinoAI->stateSTATUS, "IDLE");
  w->Run(0.6f);
  EXPECT_EQ(helper->dinoAI->stateSTATUS, "CHASE");
  EXPECT_EQ(helper->dinoAI->threat.get(), w->player);
  // The coward's check never runs, whatever the range and the roll.
  auto* cowardIdle = scared->GetComponent<IdleState_Patrol>();
  cowardIdle->radiusDetectingThreat = 100;
  cowardIdle->DetechPlayerAttaclActivity();
  EXPECT_FALSE(scared->dinoAI->threat);
  EXPECT_EQ(scared->dinoAI->stateSTATUS, "IDLE");
}

TEST_F(AiTest, ACowardFleesInBurstsWhileTheThreatStaysNear) {
  DinoBase* d = Wild(coward, Vec3(0, 0, -10));
  d->dinoAI->agent->SetSpeed(0.01f);
  float speed = d->dinoAI->agent->speed();
  PlayerAt(Vec3(0, 0, -10 + 2));
  w->Step(2);
  ASSERT_EQ(d->dinoAI->stateSTATUS, "FLEE");
  EXPECT_FLOAT_EQ(d->dinoAI->agent->speed(), speed * 1.3f);
  // Its flight aims 10 m straight away from the threat.
  EXPECT_LT(d->dinoAI->agent->destination().z, -10 - 9);
  w->Run(2.9f);
  EXPECT_EQ(d->dinoAI->stateSTATUS, "FLEE");
  w->Run(0.2f);
  // Idle again for one update, sees the kept threat still near and flees anew.
  w->Step();
  EXPECT_EQ(d->dinoAI->stateSTATUS, "FLEE");
  EXPECT_FLOAT_EQ(d->dinoAI->agent->speed(), speed * 1.3f);
}

TEST_F(AiTest, TheCompanionFollowsThePlayersTargetAndStance) {
  DinoBase* mine = DinoSpawnClass::SpawnDino(normal, Vec3(2, 0, 0), true);
  DinoBase* wild = Wild(normal, Vec3(0, 0, -5));
  ASSERT_EQ(mine->dinoAI->stateSTATUS, "IDLE");
  EXPECT_EQ(mine->dinoAI->playerManager.get(), w->pm);
  w->pm->HitTarget(wild->health.get());
  EXPECT_EQ(mine->dinoAI->threat.get(), wild->gameObject());
  w->Step();
  EXPECT_EQ(mine->dinoAI->stateSTATUS, "CHASE");
  EXPECT_TRUE(mine->dinoAI->IsTargettingEnemy());

  w->pm->ToggleDinoAggressive();  // passive: leaves the fight on its next update
  EXPECT_FALSE(mine->dinoAI->isAggressive);
  EXPECT_FALSE(mine->dinoAI->threat);
  w->Step();
  EXPECT_EQ(mine->dinoAI->stateSTATUS, "IDLE");
  w->Step(3);
  EXPECT_EQ(mine->dinoAI->stateSTATUS, "IDLE");

  w->pm->ToggleDinoAggressive();  // aggressive again: goes for the current target at once
  EXPECT_EQ(mine->dinoAI->threat.get(), wild->gameObject());
  w->Step();
  EXPECT_NE(mine->dinoAI->stateSTATUS, "IDLE");
}

}  // namespace
