// Per-frame cost of an exploration field with 64 wild dinos of the game's
// own species, all fighting the player: without skills, and with every
// dino using its species' skills (short cooldowns, so skills keep firing)
// while 50 slingshot stones and skill projectiles are in flight. The frame
// is a whole world step at 30 frames a second.
#include <benchmark/benchmark.h>

#include <random>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "core/data/DinoSkillSO.h"
#include "core/databases/DinoDatabase.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoBase.h"
#include "creatures/DinoSkill.h"
#include "creatures/DinoSpawnClass.h"
#include "creatures/HealthClass.h"
#include "creatures/ProjectileBase.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "player/PlayerAttackStatus.h"
#include "player/PlayerManager.h"
#include "player/SlingshotProjectile.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr float kField = 120;
constexpr int kDinos = 64;
constexpr int kInFlight = 50;

// A world set up for the fight, built afresh for each benchmark run. The fixed seeds, 5 for where
// shots start and 17 for the engine's random numbers, keep runs comparable. The world is declared
// first and so is destroyed last, after the handles to its dinos.
struct Field {
  eng::World world;
  eng::GameObject* player = nullptr;
  std::vector<eng::Handle<DinoBase>> dinos;
  std::mt19937 rng{5};
  bool withSkills;

  explicit Field(bool skills) : withSkills(skills) {
    eng::Log::SetConsoleEnabled(false);
    RegisterAllTypes();
    if (!LoadGameData(world)) throw std::runtime_error("game data did not load");
    eng::Random::InitState(17);
    // Skills that keep firing: a short cooldown and a sure chance.
    for (const DinoSkillSO* s : eng::AssetDatabase::Get().All<DinoSkillSO>())
      const_cast<DinoSkillSO*>(s)->cooldownDuration = 0.5f;
    // The ground, database and player are built as one batch up to EndConstruction, which lets
    // components get their fields after they are added and before the first step.
    world.BeginConstruction();
    eng::GameObject* ground = world.CreateGameObject("Ground");
    auto* filter = ground->AddComponent<eng::MeshFilter>();
    filter->terrainSize = kField;
    filter->terrainCells = 48;
    filter->terrainHeight = 1.5f;
    ground->AddComponent<eng::NavMeshSurface>()->collectChildrenOnly = true;
    auto* database = world.CreateGameObject("DinoDatabase")->AddComponent<DinoDatabase>();
    database->dinoMaxLevel = 30;
    database->dinoAIBasePrefab = eng::TemplateRef{"dinos/field_dino"};
    for (const char* id : {"raptor", "trike", "stego", "plesio", "trex", "raptor_alpha"}) {
      DinoDataSO* d = const_cast<DinoDataSO*>(eng::AssetDatabase::Get().Find<DinoDataSO>(id));
      // Written in both cases, because the species data is edited in place: a run without skills
      // sets 0 instead of relying on the chance already there.
      for (auto& s : d->skills) s.skillChance = withSkills ? 1.0f : 0.0f;
      database->allDinoData.emplace_back(d);
    }
    player = world.CreateGameObject("Player");
    player->SetTag("Player");
    player->AddComponent<eng::SphereCollider>()->radius = 0.4f;
    // Far more health than the fight can use up, so the player lasts through the measurement; the
    // dinos get the same.
    player->AddComponent<HealthClass>()->SetHealth(1000000000);
    player->AddComponent<PlayerAttackStatus>();
    player->AddComponent<PlayerManager>();
    world.EndConstruction();
    world.Step(kDt);
    // A ring of dinos around the player, each set on the player as its threat.
    for (int i = 0; i < kDinos; ++i) {
      // Spaces the dinos evenly by angle and staggers them over four distances: 4, 5.5, 7 and 8.5.
      // Dino 16 is a quarter of the way round at distance 4, so it stands at about x 0, z 4.
      const float angle = 6.2831853f * static_cast<float>(i) / kDinos;
      const float radius = 4.0f + static_cast<float>(i % 4) * 1.5f;
      eng::Vec3 at(std::cos(angle) * radius, 0, std::sin(angle) * radius);
      // Takes the species in turn. With the six listed above, 64 dinos make ten full rounds and
      // four more, so the first four species have 11 each and the last two 10.
      const DinoDataSO* species = database->allDinoData[static_cast<size_t>(i) % database->allDinoData.size()].get();
      DinoBase* body = DinoSpawnClass::SpawnDino(species, at, false);
      // A dino that fails to spawn is left out, so the field may hold fewer than 64; the "dinos"
      // counter gives the number spawned.
      if (!body) continue;
      body->health->SetHealth(1000000000);
      dinos.emplace_back(body);
    }
    world.RunFor(0.5f, kDt);
    // The world has run for half a second since the spawn, so each handle is checked again before
    // use.
    for (auto& d : dinos)
      if (DinoBase* body = d.get()) {
        body->dinoAI->threat = player;
        body->dinoAI->stateSTATUS = "CHASE";
        body->dinoAI->SetEnabled(false);
        body->health->SetHealth(1000000000);
      }
  }

  // Keeps 50 stones and projectiles in the air, shot from beyond the ring.
  void TopUpShots() {
    if (!withSkills) return;
    // Counts both kinds in the whole world, including projectiles the dinos have shot themselves,
    // and adds only what is missing: with 43 in the air, 7 are added, and with 50 or more, none.
    int flying = static_cast<int>(world.FindObjectsOfType<SlingshotProjectile>().size() +
                                  world.FindObjectsOfType<ProjectileBase>().size());
    std::uniform_real_distribution<float> side(-20, 20);
    for (; flying < kInFlight; ++flying) {
      eng::Vec3 from(side(rng), 1.5f, 30.0f);
      // Alternates by the running count, so filling up from zero gives 25 stones and 25 water
      // balls.
      if (flying % 2 == 0) {
        eng::GameObject* stone = eng::Instantiate("projectiles/slingshot_stone", from, eng::Quat(1, 0, 0, 0));
        // Without gravity the stone keeps its height of 1.5 and flies level towards the ring
        // instead of dropping short.
        stone->GetComponent<eng::Rigidbody>()->useGravity = false;
        stone->GetComponent<eng::Rigidbody>()->AddForce(eng::Vec3(0, 0, -2.0f), eng::ForceMode::Impulse);
      } else {
        eng::GameObject* ball = eng::Instantiate("projectiles/water_ball", from, eng::Quat(1, 0, 0, 0));
        auto* shot = ball->GetComponent<ProjectileBase>();
        DamageClass dmg;
        dmg.amount = 1;
        shot->SetDamage(dmg, DINO_TEAM::ENEMY);
        // The target has the same x as the start, so the ball flies straight across the ring, from
        // z 30 towards z -30.
        shot->Launch(eng::Vec3(from.x, 1.5f, -30), from);
      }
    }
  }
};

void BM_FightingFrame(benchmark::State& state) {
  Field field(state.range(0) != 0);
  field.TopUpShots();
  // About 60 untimed frames, so that the fight is under way before the first one is measured.
  field.world.RunFor(2.0f, kDt);
  for (auto _ : state) {
    // Part of the timed frame: with skills on, the figure includes finding and creating shots.
    // Without skills it returns at once.
    field.TopUpShots();
    field.world.Step(kDt);
  }
  // A single look at the field after the last frame, not a mean over the run; dinos that are gone
  // are passed over.
  int running = 0;
  for (auto& d : field.dinos)
    if (DinoBase* b = d.get())
      if (auto* s = b->GetComponent<DinoSkill>()) running += s->IsRunningSkill() ? 1 : 0;
  state.counters["dinos"] = static_cast<double>(field.dinos.size());
  state.counters["skills_running"] = running;
  state.counters["shots"] = static_cast<double>(field.world.FindObjectsOfType<SlingshotProjectile>().size() +
                                                field.world.FindObjectsOfType<ProjectileBase>().size());
}
// A fixed 300 frames, 10 seconds of game time, makes both cases cover the same stretch of the
// fight however fast the machine is.
BENCHMARK(BM_FightingFrame)
    ->ArgName("skills_and_shots")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
