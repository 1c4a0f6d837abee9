// The field dino's body: what spawning makes of the template and species,
// the basic attack's timing and targets, target switching, death with its
// drops and report, and the capture hooks.
#include <gtest/gtest.h>

#include "creatures/ApplyDamageClass.h"
#include "creatures/AttackState.h"
#include "creatures/ChaseState.h"
#include "creatures/DinoAttack.h"
#include "creatures/DinoSpawnClass.h"
#include "creatures/DinoUIWorld.h"
#include "creatures/Expedition.h"
#include "creatures/IdleState.h"
#include "engine/render/WorldBar.h"
#include "tests/creatures/dinos/FieldWorld.h"

using namespace eng;
using namespace field_test;

namespace {

// `content` is declared first, so the content root is in place before the other members and is
// restored after them. The world is a pointer because it has to be built in SetUp, after the
// species have been added.
struct BodyTest : ::testing::Test {
  FieldContent content;
  std::filesystem::path dir = FreshDir();
  Species species;
  DinoDataSO* raptor = species.Add("raptor", DINO_TYPE::AGGRESSIVE, 60, 8);
  DinoDataSO* trike = species.Add("trike", DINO_TYPE::NORMAL, 100, 7);
  LogCapture log;
  std::unique_ptr<FieldWorld> w;

  void SetUp() override {
    // A fixed seed makes every draw repeatable from run to run.
    Random::SetSource(std::make_shared<SeededRandomSource>(3));
    w = std::make_unique<FieldWorld>(dir, species);
    w->Step();
  }
  void TearDown() override {
    // The world goes first: it has save.db open inside the folder deleted below, and it holds
    // pointers into `species`.
    w.reset();
    Random::SetSource(nullptr);
    std::filesystem::remove_all(dir);
  }
  // A null source stands for damage without an attacker, as the companion test uses it.
  static DamageClass Hit(int amount, GameObject* source) {
    DamageClass d;
    d.amount = amount;
    d.damageSource = source;
    return d;
  }
};

// No frame runs between spawning and the checks, so all these values must already be set when
// SpawnDino returns.
TEST_F(BodyTest, SpawningAppliesTheSpeciesModelStatsAndRadii) {
  DinoBase* d = DinoSpawnClass::SpawnDino(trike, Vec3(5, 0, 5), false);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gameObject()->name(), "Dino trike");
  EXPECT_EQ(d->health->currentHealth, 100);
  EXPECT_EQ(d->health->maxHealth, 100);
  EXPECT_EQ(d->health->def, 3);
  EXPECT_EQ(d->attack->dinoDamage.amount, 7);
  EXPECT_EQ(d->attack->dinoDamage.damageSource.get(), d->gameObject());
  EXPECT_EQ(d->dinoAI->team, DINO_TEAM::ENEMY);
  EXPECT_EQ(d->dinoAI->type, DINO_TYPE::NORMAL);
  // The body takes the model's hit box; the model's own copy goes.
  EXPECT_EQ(d->dinoCollider->center, Vec3(0, 0.75f, 0));
  EXPECT_EQ(d->dinoCollider->size, Vec3(0.8f, 1.5f, 1.6f));
  ASSERT_NE(d->GetDinoSpeciesData(), nullptr);
  EXPECT_FALSE(d->GetDinoSpeciesData()->colHitBox);
  // Radii from the species: detection I, chase I + 1, attack range T - 1, attack T.
  EXPECT_FLOAT_EQ(d->GetComponent<IdleState_Patrol>()->radiusDetectingThreat, kAwareness);
  EXPECT_FLOAT_EQ(d->dinoAI->GetChaseState()->chaseRadius, kAwareness + 1);
  EXPECT_FLOAT_EQ(d->dinoAI->GetChaseState()->rangeOfAttack, kTrigger - 1);
  EXPECT_FLOAT_EQ(d->dinoAI->GetAttackState()->attackRadius, kTrigger);
  EXPECT_FLOAT_EQ(d->dinoAI->GetAttackState()->chaseRadius, 10);
  EXPECT_EQ(d->attack->framesToWait, 10);
  EXPECT_FLOAT_EQ(d->attack->attackTotalDuration, 0.5f);
  EXPECT_FLOAT_EQ(d->attack->attackCooldownTime, 1);

  DinoBase* mine = DinoSpawnClass::SpawnDino(raptor, Vec3(-5, 0, 5), true);
  EXPECT_EQ(mine->dinoAI->team, DINO_TEAM::PLAYER);
  // The raptor species is AGGRESSIVE, yet the player's own dino gets NORMAL: ownership overrides
  // the species temperament.
  EXPECT_EQ(mine->dinoAI->type, DINO_TYPE::NORMAL);

  // A species whose model is missing is not spawned at all.
  DinoDataSO* broken = species.Add("broken", DINO_TYPE::NORMAL);
  broken->dinoModel = TemplateRef{"dinos/nothing_here"};
  // Compared again after one frame, so that a partly built body whose destruction is deferred does
  // not count as left behind.
  size_t before = w->world.objects().size();
  EXPECT_EQ(DinoSpawnClass::SpawnDino(broken, Vec3(0), false), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "DINO: broken CANNOT SPAWN"));
  w->Step();
  EXPECT_EQ(w->world.objects().size(), before);
}

// Timeline from the first SetAttack: damage lands at about 0.2 s, the attack ends at about 0.5 s
// and the cooldown lasts one second more. The calls at 0.22 s and 0.72 s fall into the busy and
// cooling phases, and the one at 1.74 s is accepted again.
TEST_F(BodyTest, BasicAttackHitsOncePerBodyAfterItsLeadInThenCoolsDown) {
  DinoBase* attacker = DinoSpawnClass::SpawnDino(raptor, Vec3(0, 0, 20), false);
  w->Step();
  attacker->dinoAI->PauseAI();  // the test drives the attack itself
  // Without rotation the model's local bite offset (0, 0.5, -1) is also the world offset used on
  // the next line.
  attacker->transform().SetRotation(Quat(1, 0, 0, 0));
  Vec3 bite = attacker->transform().position() + Vec3(0, 0.5f, -1);
  // The player inside the bite, with a second collider of its own there.
  w->player->transform().SetPosition(bite);
  // An overlap query can now find the player twice, by sphere and by box, while the body may be
  // damaged only once.
  w->player->AddComponent<BoxCollider>()->size = Vec3(0.5f);
  w->playerHealth->SetHealth(50);
  // A dino of the same team inside the bite is spared.
  DinoBase* friendDino = DinoSpawnClass::SpawnDino(trike, bite + Vec3(0.3f, 0, 0), false);
  friendDino->dinoAI->PauseAI();
  std::vector<int> applied;
  // The event is static and outlives this test, and the lambda refers to a local vector, so the
  // subscription must be removed before the test returns.
  auto sub = ApplyDamageClass::OnDamageApplied.Subscribe([&](int a, Vec3) { applied.push_back(a); });

  attacker->SetAttack();
  EXPECT_TRUE(attacker->attack->IsAttacking());
  w->Run(0.18f);  // 10 physics steps = 0.2 s
  EXPECT_EQ(w->playerHealth->currentHealth, 50);
  w->Run(0.04f);
  EXPECT_EQ(w->playerHealth->currentHealth, 42);
  // A single entry of 8 proves both rules at once: the player's two colliders count as one body,
  // and the friend standing 0.3 from the bite's centre receives no damage.
  EXPECT_EQ(applied, std::vector<int>{8});
  EXPECT_EQ(friendDino->health->currentHealth, 100);
  attacker->SetAttack();  // busy: ignored, not queued
  w->Run(0.5f);
  EXPECT_FALSE(attacker->attack->isAttacking);
  EXPECT_TRUE(attacker->attack->isAttackCooldown);
  attacker->SetAttack();  // cooling down: ignored
  // Reaches about 1.74 s. Health still at 42 shows that neither ignored call was kept and carried
  // out later.
  w->Run(1.02f);
  EXPECT_FALSE(attacker->attack->isAttackCooldown);
  EXPECT_EQ(w->playerHealth->currentHealth, 42);
  attacker->SetAttack();
  // 15 frames, enough for the lead-in of 10 but short of the attack's end: 42 - 8 = 34.
  w->Run(0.3f);
  EXPECT_EQ(w->playerHealth->currentHealth, 34);
  ApplyDamageClass::OnDamageApplied.Unsubscribe(sub);
}

// Each attack reads the table entry at attackSameTargetCounter and switches when the draw is not
// above it. In the last row 0.7 fails against 0.5 twice, then the third attack finds no entry and
// switches. The second row shows that the counter also advances after a switch: entry 1 is used
// next, where 0.99 passes against 1.
TEST_F(BodyTest, TargetSwitchingFollowsTheChanceTable) {
  DinoBase* d = DinoSpawnClass::SpawnDino(trike, Vec3(0, 0, 20), false);
  GameObject* first = w->world.CreateGameObject("first attacker");
  GameObject* second = w->world.CreateGameObject("second attacker");
  d->dinoAI->threat = first;
  d->dinoAI->registeredthreats = {Handle<GameObject>(first), Handle<GameObject>(second)};
  struct Case {
    std::vector<float> chances;
    std::vector<double> draws;
    std::vector<bool> switched;  // per consecutive attack
  };
  const Case cases[] = {
      {{}, {}, {true, true, true}},                       // no table: every attack switches
      {{0, 1}, {0.0}, {true, true, true}},                // a draw of exactly 0 passes entry 0
      {{0, 1}, {0.01, 0.99, 0.99}, {false, true, true}},  // later attacks read entry 1 and beyond
      {{0.5f, 0.5f}, {0.7, 0.7}, {false, false, true}},   // past the table's end: no draw needed
  };
  for (const Case& c : cases) {
    // Once the scripted draws are used up, the source keeps returning 0.99.
    auto src = std::make_shared<ScriptedRandomSource>(std::deque<double>(c.draws.begin(), c.draws.end()), 0.99);
    Random::SetSource(src);
    d->attack->chanceSwitchTarget = c.chances;
    // Reset per case only, so that consecutive attacks within a case move along the table.
    d->attack->attackSameTargetCounter = 0;
    for (size_t i = 0; i < c.switched.size(); ++i) {
      // Restored before each attack, because a switch drops the old threat from the list and would
      // leave the next attack nobody to switch to.
      d->dinoAI->threat = first;
      d->dinoAI->registeredthreats = {Handle<GameObject>(first), Handle<GameObject>(second)};
      d->attack->AttackCounting();
      EXPECT_EQ(d->dinoAI->threat.get() == second, c.switched[i])
          << "table size " << c.chances.size() << " attack " << i;
    }
  }
  // A switch keeps only the new threat registered.
  EXPECT_EQ(d->dinoAI->registeredthreats.size(), 1u);
}

TEST_F(BodyTest, AKilledWildDinoReportsAndDropsOnceAndIsRemoved) {
  // The range's upper end is exclusive, so (2, 3) can only give 2 and (0, 1) only 0. The expected
  // count therefore does not depend on the seed. The drops are set before spawning.
  raptor->dropItems = {{AssetRef<ItemData>(species.meat.get()), Vec2(2, 3)},
                       {AssetRef<ItemData>(species.meat.get()), Vec2(0, 1)}};
  DinoBase* d = DinoSpawnClass::SpawnDino(raptor, Vec3(0, 0, 20), false);
  int killed = 0, dead = 0;
  // The comparison adds 1 only when the report names this very species object.
  auto sub = Expedition::OnDinoKilled.Subscribe([&](const DinoDataSO* s) { killed += s == raptor; });
  d->OnDead.Subscribe([&] { ++dead; });
  // A handle turns false once the object is destroyed, so removal can be tested without touching
  // `d`, which dangles by then.
  Handle<GameObject> body(d->gameObject());
  // Exactly the raptor's 60 health: reaching zero is already lethal.
  ApplyDamageClass::Apply(Hit(60, w->player), d->health.get());
  d->OnDie();  // a second death call changes nothing
  ApplyDamageClass::Apply(Hit(60, w->player), d->health.get());
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(dead, 1);
  EXPECT_EQ(w->tally->allDinoKilled, 1);
  EXPECT_EQ(w->tally->Find(raptor)->killed, 1);
  int drops = 0;
  // The list can still hold destroyed objects, hence the IsAlive check.
  for (auto& go : w->world.objects())
    if (go->IsAlive() && go->name() == "meat pickup") ++drops;
  EXPECT_EQ(drops, 2);  // (2, 3) drops 2, (0, 1) none
  // After 3 frames the body is still there and after 6 it is gone, which puts its removal between
  // 0.06 s and 0.12 s after death.
  w->Run(0.06f);
  EXPECT_TRUE(body);
  w->Run(0.06f);
  EXPECT_FALSE(body);
  Expedition::OnDinoKilled.Unsubscribe(sub);
}

// The owned record mirrors the body's health as it changes, except for the hit that kills. That
// way the record keeps the last value above zero, here 110, instead of a dead dino's.
TEST_F(BodyTest, TheCompanionRecordKeepsItsLevelHealthAndItsLastNonLethalValue) {
  OwnedDinoPtr record;
  w->registry->AddDino(trike, record);
  record->SetLevelForce(3);
  record->currentHealth = 150;  // of 210 at level 3
  w->registry->SelectDinoAssist(record);
  DinoBase* d = DinoSpawnClass::SpawnDino(trike, Vec3(0, 0, 20), true);
  // The test copies the record's level 3 values onto the body by hand, so that the hits below
  // start from 150 of 210.
  d->health->maxHealth = record->maxHealth;
  d->health->currentHealth = record->currentHealth;
  int killed = 0;
  auto sub = Expedition::OnDinoKilled.Subscribe([&](const DinoDataSO*) { ++killed; });
  // The full amount comes off, 150 - 40 = 110, although the species has a defence of 3.
  ApplyDamageClass::Apply(Hit(40, nullptr), d->health.get());
  EXPECT_EQ(record->currentHealth, 110);
  EXPECT_EQ(record->maxHealth, 210);
  int recordEvents = 0;
  // Subscribed only after the first hit, so the count covers the killing one alone.
  record->OnHealthChanged.Subscribe([&](int, int) { ++recordEvents; });
  ApplyDamageClass::Apply(Hit(500, nullptr), d->health.get());
  EXPECT_LE(d->health->currentHealth, 0);
  EXPECT_EQ(record->currentHealth, 110) << "the killing hit is not written to the record";
  EXPECT_EQ(record->maxHealth, 210);
  EXPECT_EQ(recordEvents, 0);
  EXPECT_EQ(killed, 0) << "a dying companion reports no kill";
  Expedition::OnDinoKilled.Unsubscribe(sub);
}

// WhileCapturing makes the dino invulnerable, pauses its AI and stops its agent. EscapeFromCapture
// has to undo this, and the dino resumes in IDLE. Captured ends the second attempt instead.
TEST_F(BodyTest, CaptureHooksPauseTheDinoThenOwnItOrLetItGo) {
  DinoBase* d = DinoSpawnClass::SpawnDino(trike, Vec3(0, 0, 20), false);
  w->Run(0.4f);  // the AI is running
  d->WhileCapturing();
  EXPECT_TRUE(d->health->isInvulnerable);
  EXPECT_TRUE(d->dinoAI->isPaused);
  EXPECT_TRUE(d->dinoAI->agent->isStopped());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "CAPTURING: Dino trike"));
  // Five times the dino's health, so only invulnerability can explain the unchanged 100.
  ApplyDamageClass::Apply(Hit(500, w->player), d->health.get());
  EXPECT_EQ(d->health->currentHealth, 100);

  d->EscapeFromCapture();
  EXPECT_FALSE(d->health->isInvulnerable);
  EXPECT_FALSE(d->dinoAI->isPaused);
  EXPECT_EQ(d->dinoAI->stateSTATUS, "IDLE");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ESCAPING: Dino trike"));

  int dead = 0;
  d->OnDead.Subscribe([&] { ++dead; });
  // Captured follows a fresh WhileCapturing, which also shows that a dino that has escaped can be
  // caught again.
  d->WhileCapturing();
  d->Captured();
  // OnDead fires on capture as well as on death, so its listeners cannot take it as proof of a
  // kill.
  EXPECT_EQ(dead, 1);
  // One capture must reach three managers: the registry gains the dino, the tally counts it and
  // the dex marks the species as owned.
  ASSERT_EQ(w->registry->dinos.size(), 1u);
  EXPECT_EQ(w->registry->dinos[0]->data.get(), trike);
  EXPECT_EQ(w->tally->allDinoCaptured, 1);
  EXPECT_TRUE(w->dex->IsEverHave(trike));
  EXPECT_TRUE(d->gameObject()->IsAlive()) << "the lasso removes the captured dino itself";
}

// Both dinos are the same species and take the same hit, so the only difference is SetAsBoss.
TEST_F(BodyTest, TheWorldBarShowsOnTheFirstHitAndNeverOnABoss) {
  DinoBase* d = DinoSpawnClass::SpawnDino(trike, Vec3(0, 0, 20), false);
  DinoBase* boss = DinoSpawnClass::SpawnDino(trike, Vec3(10, 0, 20), false);
  boss->SetAsBoss();
  w->Step();
  GameObject* bar = d->dinoUIWorld->objHpBar.get();
  EXPECT_FALSE(bar->activeSelf());
  ApplyDamageClass::Apply(Hit(25, w->player), d->health.get());
  EXPECT_TRUE(bar->activeSelf());
  // 25 off 100 leaves a fill of 0.75.
  EXPECT_FLOAT_EQ(d->dinoUIWorld->hpProgressBar->fill(), 0.75f);
  ApplyDamageClass::Apply(Hit(25, w->player), boss->health.get());
  EXPECT_TRUE(boss->isBoss);
  // For a boss the whole world UI object is inactive, not just the bar inside it, so a hit cannot
  // bring the bar into view.
  EXPECT_FALSE(boss->dinoUIWorld->gameObject()->activeSelf());
}

}  // namespace
