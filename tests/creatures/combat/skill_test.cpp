// Dino skills in a field: each kind's damage and timing, the conditions
// that keep a skill from firing, the lasso holding them, and projectiles.
#include <gtest/gtest.h>

#include "core/data/DinoSkillSO.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoSkill.h"
#include "creatures/DinoSkillState.h"
#include "creatures/ProjectileBase.h"
#include "creatures/SkillItem.h"
#include "engine/physics/BoxCollider.h"
#include "tests/creatures/dinos/FieldWorld.h"

using namespace field_test;

namespace {

// The test field dino with its skill runner.
std::string FieldDinoWithSkills() {
  std::string t = kFieldDino;
  // Must match the text in kFieldDino character for character. If it is not found, `replace` gets
  // npos as its position and throws.
  const std::string anchor = R"({"type": "DinoBase", "parentModel": {"ref": "model"}, "dinoUIWorld": {"ref": "ui"}})";
  t.replace(t.find(anchor), anchor.size(), anchor + R"(, {"type": "DinoSkill", "prefabSkillBase": "skills/item"})");
  return t;
}

// The 5 s before a target can be hurt again outlasts the 0.5 s of damage, so one run of the skill
// costs the player 10 once.
const char* kArea = R"({"id": "a", "name": "Roar",
  "components": [{"type": "DinoSkill_DealingContinousDamage", "radiusRangeCheckActivation": 6,
    "damageContinuous": {"damageArea": {"ref": "area"}, "damageClass": {"amount": 10},
                         "damageDuration": 0.5, "damageIntervalReset": 5}}],
  "children": [{"id": "area", "name": "Area", "components": [{"type": "HitBoxArea", "radiusSize": 6}]}]})";

// The hit area reaches only 1.2, so the dino has to cover the gap first; at speed 20, four units
// take 0.2 s.
const char* kDash = R"({"id": "a", "name": "Dash",
  "components": [{"type": "DinoSkill_MoveToTarget", "hasToFacingTarget": true, "radiusRangeCheckActivation": 6,
    "moveSpeed": 20,
    "damageContinuous": {"damageArea": {"ref": "area"}, "damageClass": {"amount": 15},
                         "damageDuration": 1, "damageIntervalReset": 5}}],
  "children": [{"id": "area", "name": "Area", "components": [{"type": "HitBoxArea", "radiusSize": 1.2}]}]})";

// Each of the two spawn points fires its own ball, so one run deals 2 x 8 = 16.
const char* kShoot = R"({"id": "a", "name": "Spout",
  "components": [{"type": "DinoSkill_SpawnProjectile", "hasToFacingTarget": true, "radiusRangeCheckActivation": 6,
    "prefabProjectile": "projectiles/ball", "spawnPosition": [{"ref": "l"}, {"ref": "r"}],
    "damageContinuous": {"damageClass": {"amount": 8}}}],
  "children": [{"id": "l", "name": "L", "position": [-0.3, 1, -1.5]}, {"id": "r", "name": "R", "position": [0.3, 1, -1.5]}]})";

// Kinematic and without gravity, so the projectile component alone moves it and the flight stays
// straight.
const char* kBall = R"({"name": "Ball",
  "components": [{"type": "SphereCollider", "radius": 0.2, "isTrigger": true},
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "Projectile_DirectStraightToTarget", "bulletSpeed": 10, "lifeTime": 3}]})";

struct Skills : ::testing::Test {
  FieldContent content;
  Species species;
  DinoSkillSO area, dash, shoot;
  // Declared last and so destroyed first: the dinos in the world point at species and skills held
  // by the members above.
  std::unique_ptr<FieldWorld> w;

  void SetUp() override {
    content.Write("templates/dinos/field_dino.json", FieldDinoWithSkills());
    content.Write("templates/skills/item.json",
                  R"({"name": "Skill Item", "components": [{"type": "SkillItem", "chanceCheckingInterval": 0.25}]})");
    content.Write("templates/skills/area.json", kArea);
    content.Write("templates/skills/dash.json", kDash);
    content.Write("templates/skills/shoot.json", kShoot);
    content.Write("templates/projectiles/ball.json", kBall);
    // Templates are cached by key and the keys are the same in each test, so an earlier test's
    // content could otherwise be used in place of what was just written.
    Templates::ClearCache();
    for (auto [skill, key] : {std::pair{&area, "skills/area"}, {&dash, "skills/dash"}, {&shoot, "skills/shoot"}}) {
      skill->id = key;
      skill->skillName = key;
      // Counted from the spawn, the skill is ready at 1 s, hurts from 1.5 s and ends at 2.5 s. The
      // waits in the tests are built on these times.
      skill->cooldownDuration = 1;
      skill->skillDelayToAction = 0.5f;
      skill->skillTimeDuration = 1.5f;
      skill->healthRangePercent = {0, 1};  // any health
      skill->skillAction = TemplateRef{key};
    }
  }

  // Call it before MakeWorld, which builds the world from `species`. The pointer is good until
  // `species.all` is cleared.
  DinoDataSO* SpeciesWith(const DinoSkillSO* skill, float chance = 1) {
    DinoDataSO* d = species.Add("d" + std::to_string(species.all.size()), DINO_TYPE::NORMAL, 100, 0);
    d->skills = {{AssetRef<DinoSkillSO>(skill), chance}};
    return d;
  }
  void MakeWorld() { w = std::make_unique<FieldWorld>(FreshDir(), species); }

  // A dino fixed on the player as its threat, its AI held in that state so
  // nothing but the skill moves it.
  DinoBase* FightingDino(const DinoDataSO* d, Vec3 at, bool isPlayers = false) {
    DinoBase* dino = w->Spawn(d, at, isPlayers);
    // This half second already counts towards the cooldown, so a test starts with only 0.5 s of it
    // left.
    w->Run(0.5f);  // past the AI's own start, which sends it to idle
    DinoAI* ai = dino->dinoAI.get();
    ai->threat = w->player;
    ai->stateSTATUS = "CHASE";
    // Switched off last, so the AI cannot replace the threat and the state just set by hand.
    ai->SetEnabled(false);
    return dino;
  }
  int PlayerHurt() { return w->playerHealth->maxHealth - w->playerHealth->currentHealth; }
};

TEST_F(Skills, EachKindHurtsAfterItsCooldownAndDelayAndTheAIPausesForIt) {
  struct Case {
    const char* name;
    DinoSkillSO* skill;
    int damage;
  };
  Case cases[] = {{"area", &area, 10}, {"dash", &dash, 15}, {"projectiles (two)", &shoot, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DinoDataSO* d = SpeciesWith(c.skill);
    MakeWorld();
    DinoBase* dino = FightingDino(d, {0, 0, -4});
    DinoSkill* runner = dino->GetComponent<DinoSkill>();
    ASSERT_EQ(runner->skillItems.size(), 1u);
    w->Run(0.55f);  // the 1 s cooldown from the spawn is over
    // 0.5 + 0.55 = 1.05 s since the spawn, just past the cooldown.
    EXPECT_TRUE(runner->IsRunningSkill());
    EXPECT_TRUE(dino->dinoAI->isPaused);
    w->Run(0.4f);
    // 1.45 s since the spawn, while damage can start at 1.5 s at the earliest.
    EXPECT_EQ(PlayerHurt(), 0) << "before the skill's delay";
    w->Run(0.6f);
    EXPECT_EQ(PlayerHurt(), c.damage);
    if (c.skill == &dash) {
      EXPECT_LT(Distance(dino->transform().position(), w->player->transform().position()), 1.0f);
    }
    w->Run(0.6f);  // the skill's 1.5 s are over
    EXPECT_FALSE(runner->IsRunningSkill());
    EXPECT_FALSE(dino->dinoAI->isPaused);
    EXPECT_TRUE(w->world.FindObjectsOfType<DinoSkillState>().empty());
    // The balls live for 3 s and were fired about 1 s ago, so they are gone because they hit and
    // not because they ran out.
    EXPECT_TRUE(w->world.FindObjectsOfType<ProjectileBase>().empty());
    // The world goes before the species its dinos still point at.
    w.reset();
    species.all.clear();
  }
}

TEST_F(Skills, NoSkillWithoutCooldownOutsideTheHealthWindowWithoutAThreatOrInTheLasso) {
  // `skill` changes the asset before the dino is spawned and `dino` changes the live dino
  // afterwards; each case uses one and leaves the other empty.
  struct Case {
    const char* name;
    void (*skill)(DinoSkillSO&);
    void (*dino)(DinoBase&);
  };
  const Case cases[] = {
      {"cooldown 0 never ends", [](DinoSkillSO& s) { s.cooldownDuration = 0; }, [](DinoBase&) {}},
      {"health above the window",
       [](DinoSkillSO& s) {
         // The dino is at full health, above a window that ends at half.
         s.healthRangePercent = {0, 0.5f};
       },
       [](DinoBase&) {}},
      {"no threat", [](DinoSkillSO&) {}, [](DinoBase& d) { d.dinoAI->threat = nullptr; }},
      {"idle", [](DinoSkillSO&) {}, [](DinoBase& d) { d.dinoAI->stateSTATUS = "IDLE"; }},
      {"fleeing", [](DinoSkillSO&) {}, [](DinoBase& d) { d.dinoAI->stateSTATUS = "FLEE"; }},
      {"held in the lasso", [](DinoSkillSO&) {}, [](DinoBase& d) { d.WhileCapturing(); }},
      {"caught", [](DinoSkillSO&) {}, [](DinoBase& d) { d.Captured(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // `area` is shared by all cases, so what the previous one changed has to be put back first.
    area.cooldownDuration = 1;
    area.healthRangePercent = {0, 1};
    c.skill(area);
    const DinoDataSO* d = SpeciesWith(&area);
    MakeWorld();
    DinoBase* dino = FightingDino(d, {0, 0, -4});
    // Applied 0.5 s after the spawn, before the cooldown could have ended.
    c.dino(*dino);
    // Without the blocking condition the hit would have landed about 1 s into this wait.
    w->Run(3);
    EXPECT_EQ(PlayerHurt(), 0);
    if (DinoSkill* runner = dino->GetComponent<DinoSkill>()) {
      EXPECT_FALSE(runner->IsRunningSkill());
    }
    w.reset();
    species.all.clear();
  }
}

TEST_F(Skills, TheLassoCutsARunningSkillShortAndAnEscapeLetsSkillsBack) {
  const DinoDataSO* d = SpeciesWith(&area);
  MakeWorld();
  DinoBase* dino = FightingDino(d, {0, 0, -4});
  DinoSkill* runner = dino->GetComponent<DinoSkill>();
  // At 1.1 s the skill is running but still in its delay, so the lasso cuts it off before it has
  // done damage.
  w->Run(0.6f);
  ASSERT_TRUE(runner->IsRunningSkill());
  dino->WhileCapturing();
  EXPECT_FALSE(runner->IsRunningSkill());
  EXPECT_TRUE(dino->dinoAI->isPaused);  // the capture keeps holding it
  w->Run(3);
  EXPECT_EQ(PlayerHurt(), 0);
  EXPECT_TRUE(dino->dinoAI->isPaused);

  dino->EscapeFromCapture();
  // The AI component is disabled in these tests, so nothing else would pick a target or return to
  // the chase after the escape.
  dino->dinoAI->threat = w->player;
  dino->dinoAI->stateSTATUS = "CHASE";
  w->Run(2);
  EXPECT_EQ(PlayerHurt(), 10);
}

TEST_F(Skills, HealthWindowEndsAreIncluded) {
  area.healthRangePercent = {0.5f, 1};
  const DinoDataSO* d = SpeciesWith(&area);
  MakeWorld();
  DinoBase* dino = FightingDino(d, {0, 0, -4});
  SkillItem* item = dino->GetComponent<DinoSkill>()->skillItems[0].get();
  // The shares are turned into health points: 0.5 and 1 of a maximum of 100 give 50 and 100.
  EXPECT_EQ(item->requirementMinHealth, 50);
  EXPECT_EQ(item->requirementMaxHealth, 100);
  for (auto [health, met] : {std::pair{49, false}, {50, true}, {100, true}}) {
    dino->health->currentHealth = health;
    EXPECT_EQ(item->SkillRequirementMet(), met) << health;
  }
}

TEST_F(Skills, ProjectilesSpareTheirOwnSideAndAScenicTriggerUsesUpTheirHit) {
  // A player-team dino's shot at a wild dino passes the player unharmed.
  const DinoDataSO* d = SpeciesWith(&shoot);
  MakeWorld();
  GameObject* ball = Instantiate("projectiles/ball", {0, 0.5f, 3}, Quat(1, 0, 0, 0));
  auto* shot = ball->GetComponent<ProjectileBase>();
  DamageClass dmg;
  dmg.amount = 8;
  shot->SetDamage(dmg, DINO_TEAM::PLAYER);
  // Takes the target first and the start second. The 6 units take 0.6 s at speed 10, so the 1 s
  // run covers the whole flight.
  shot->Launch(Vec3(0, 0.5f, -3), Vec3(0, 0.5f, 3));
  w->Run(1);
  EXPECT_EQ(PlayerHurt(), 0);

  // An enemy shot first crossing a scenery trigger flies on harmlessly.
  GameObject* mist = w->world.CreateGameObject("Mist");
  mist->transform().SetPosition({0, 0.5f, 2});
  auto* box = mist->AddComponent<BoxCollider>();
  box->size = Vec3(2, 2, 0.2f);
  box->isTrigger = true;
  ball = Instantiate("projectiles/ball", {0, 0.5f, 3.5f}, Quat(1, 0, 0, 0));
  shot = ball->GetComponent<ProjectileBase>();
  shot->SetDamage(dmg, DINO_TEAM::ENEMY);
  shot->Launch(Vec3(0, 0.5f, -3), Vec3(0, 0.5f, 3.5f));
  w->Run(1);
  EXPECT_EQ(PlayerHurt(), 0);
  // The trigger counted as the one hit a shot has, which is why the ball could then cross the
  // player without harm.
  EXPECT_TRUE(shot->hasHit);
  // 1 + 2.5 = 3.5 s in the air, past the 3 s lifetime.
  w->Run(2.5f);  // its lifetime ends it
  EXPECT_TRUE(w->world.FindObjectsOfType<ProjectileBase>().empty());

  // The same shot without the mist hurts the player.
  ball = Instantiate("projectiles/ball", {0, 0.5f, 3.5f}, Quat(1, 0, 0, 0));
  // Removed before the launch; otherwise this shot would be used up on the trigger as well.
  Destroy(mist);
  shot = ball->GetComponent<ProjectileBase>();
  shot->SetDamage(dmg, DINO_TEAM::ENEMY);
  shot->Launch(Vec3(0, 0.5f, -3), Vec3(0, 0.5f, 3.5f));
  w->Run(1);
  EXPECT_EQ(PlayerHurt(), 8);
  (void)d;
}

TEST(SkillCooldown, ACooldownThatLandsExactlyOnZeroFinishesAndStartsOverAfterTheSkill) {
  // At 64 frames a second a 1 s cooldown reaches 0.0 exactly.
  constexpr float kStep = 1.0f / 64;
  World world;
  DinoSkillSO skill;
  skill.cooldownDuration = 1;
  auto* item = world.CreateGameObject("Skill Item")->AddComponent<SkillItem>();
  item->Set(&skill, nullptr, 1);
  int finished = 0;
  item->OnCooldownFinish.Subscribe([&finished] { ++finished; });
  // One step short: 1/64 s of the cooldown remains.
  world.RunFrames(63, kStep);
  EXPECT_EQ(finished, 0);
  world.RunFrames(1, kStep);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(item->cdReady);
  EXPECT_EQ(item->currentCooldown, 0.0f);
  world.RunFrames(64, kStep);
  EXPECT_EQ(finished, 1) << "a finished cooldown is not raised again";

  // The cooldown does not start over by itself when it ends, only once the skill reports that it
  // is done.
  item->SkillFinish();
  world.RunFrames(64, kStep);
  EXPECT_EQ(finished, 2) << "the next cooldown ends the same way";
}

}  // namespace
