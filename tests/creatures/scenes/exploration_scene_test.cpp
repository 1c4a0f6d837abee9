// The two exploration scenes on the game's own content: the nav mesh, the
// spawned wild dinos with their models, routes and animations, the player at
// the start point, the companion beside the player, the boss arena, and the
// hit effects: damage numbers and the bones of a fallen dino.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "creatures/ApplyDamageClass.h"
#include "creatures/BossArenaManager.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoAnimation.h"
#include "creatures/DinoAreaSpawner.h"
#include "creatures/DinoBase.h"
#include "creatures/ExplorationManager.h"
#include "creatures/ExplorationVFXManager.h"
#include "creatures/HealthClass.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/DamageNumber.h"
#include "engine/render/ParticleBurst.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "player/PlayerManager.h"
#include "ranch/PlayerDinoManager.h"

using namespace eng;

namespace {

// Length of one simulated frame. At 30 frames a second, the 600-frame wait in SetUp gives the
// launch up to 20 seconds of game time.
constexpr float kDt = 1.0f / 30.0f;

// Starts the game for each test and brings it through the launch to the ranch; a test then goes to
// a field scene with Enter. The world sits behind a pointer so that TearDown can destroy it before
// the folder with its databases is deleted. The log is a member, so it exists before SetUp runs
// and outlives the world.
struct SceneRun : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<World> world;
  LogCapture log;

  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's saves. The
    // folder is emptied first because an id can come round again, and an old save would change
    // what the launch does.
    dir = std::filesystem::temp_directory_path() / ("dino_exploration_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A fixed seed, set before the world exists, makes the random draws repeat from run to run.
    // TearDown takes the source away again so that it does not reach other tests.
    Random::SetSource(std::make_shared<SeededRandomSource>(21));
    RegisterAllTypes();
    SetWebTimeHost("http://127.0.0.1:9");
    world = std::make_unique<World>();
    // Both stores open in the empty folder before the game data and the first scene load, so each
    // test begins as a new player.
    world->Service<SaveStore>().Open(dir / "save.db");
    world->Service<PlayerPrefs>().Open(dir / "prefs.db");
    ASSERT_TRUE(LoadGameData(*world));
    SceneManager::Get().LoadSceneNow("Launch");
    // The launch scene travels on to the ranch by itself; wait until it is there.
    for (int i = 0; i < 600 && SceneManager::Get().activeSceneName() != "Parvo Scene"; ++i) world->Step(kDt);
    // The loop above ends on arrival or when its frames run out, and this check tells the two
    // apart. A fatal failure here makes gtest skip the test body, while TearDown still runs.
    ASSERT_EQ(SceneManager::Get().activeSceneName(), "Parvo Scene");
    Run(0.5f);
  }
  void TearDown() override {
    // The world goes first because its stores were opened on files in the folder that is removed
    // below.
    world.reset();
    SetWebTimeHost("");
    Random::SetSource(nullptr);
    std::filesystem::remove_all(dir);
  }
  void Run(float seconds) { world->RunFor(seconds, kDt); }
  // Loads a scene at once and gives it 60 frames to spawn and settle. Object pointers taken in the
  // scene before should be looked up again afterwards, as the tests here do.
  void Enter(const std::string& scene) {
    SceneManager::Get().LoadSceneNow(scene);
    Run(2);
  }
  // Picks dinos by team, so the player's companion is left out while a boss counts as wild. The
  // pointers are plain ones and hold only as long as the dinos live.
  std::vector<DinoBase*> WildDinos() {
    std::vector<DinoBase*> out;
    for (DinoBase* d : world->FindObjectsOfType<DinoBase>())
      if (d->IsEnemyTeam()) out.push_back(d);
    return out;
  }
};

TEST_F(SceneRun, TheForestFillsWithWildDinosThatPatrolTheirRoutes) {
  Enter("Hutan Scene");
  EXPECT_TRUE(NavMesh::HasMesh());
  EXPECT_GT(NavMesh::LastBuild().obstacles, 10);
  std::vector<DinoAreaSpawner*> spawners = world->FindObjectsOfType<DinoAreaSpawner>();
  ASSERT_EQ(spawners.size(), 3u);
  // The spawners' own lists are summed and compared with the enemy dinos found in the world. A
  // listed dino that is gone, or a wild one that no spawner made, would break the equality.
  size_t spawned = 0;
  for (DinoAreaSpawner* s : spawners) spawned += s->spawnedDino.size();
  std::vector<DinoBase*> wild = WildDinos();
  EXPECT_EQ(wild.size(), spawned);
  EXPECT_GE(spawned, 7u);  // at least 2 + 2 + 3
  EXPECT_LE(spawned, 13u);
  for (DinoBase* d : wild) {
    // The fatal checks guard the lines after them, which read through the same pointers.
    ASSERT_TRUE(d->dinoData);
    EXPECT_EQ(d->gameObject()->name(), d->dinoData->dinoName);
    ASSERT_NE(d->GetDinoSpeciesData(), nullptr) << d->dinoData->id;
    ASSERT_TRUE(d->GetDinoSpeciesData()->anim);
    EXPECT_TRUE(d->GetDinoSpeciesData()->anim->GetController()) << d->dinoData->id;
    EXPECT_FALSE(d->dinoAI->patrolPoints.empty());
    EXPECT_TRUE(d->dinoAI->agent->isOnNavMesh()) << d->dinoData->id;
  }
  // Most of them are walking their routes by now (a few may be reacting).
  int walking = 0;
  for (DinoBase* d : wild)
    if (d->dinoAnimation->anim->GetBool("isWalk")) ++walking;
  // Integer division rounds the share down: of 7 dinos 3 must be walking, of 13 it is 6.
  EXPECT_GE(walking, static_cast<int>(wild.size()) / 2);

  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  GameObject* start = GameObject::Find("Player Start");
  ASSERT_NE(start, nullptr);
  EXPECT_LT(Distance(player->transform().position(), start->transform().position()), 1.0f);
  // The log has been collecting since before the launch, so these checks also cover the ranch and
  // the scene load.
  EXPECT_FALSE(log.Contains(LogLevel::Error, "No waypoints assigned!"));
  EXPECT_FALSE(log.Contains("CANNOT SPAWN"));
}

TEST_F(SceneRun, TheSelectedCompanionComesAlongBesideThePlayer) {
  PlayerDinoManager* registry = PlayerDinoManager::instance.get();
  ASSERT_NE(registry, nullptr);
  const auto* raptor = AssetDatabase::Get().Find<DinoDataSO>("raptor");
  ASSERT_NE(raptor, nullptr);
  OwnedDinoPtr mine;
  // AddDino hands back the owned record through its second argument. The companion has to be
  // selected at the ranch, before Enter, because the field scene is expected to bring it along
  // when it loads.
  registry->AddDino(raptor, mine);
  registry->SelectDinoAssist(mine);
  Enter("Hutan Scene");
  ExplorationManager* scene = ExplorationManager::instance.get();
  ASSERT_NE(scene, nullptr);
  DinoBase* companion = scene->GetDinoAssistBase();
  ASSERT_NE(companion, nullptr);
  EXPECT_TRUE(companion->IsPlayerTeam());
  EXPECT_EQ(companion->dinoData.get(), raptor);
  PlayerManager* player = PlayerManager::instance.get();
  EXPECT_LT(Distance(companion->transform().position(), player->transform().position()), 5.0f);
  EXPECT_EQ(companion->dinoAI->stateSTATUS, "IDLE");
  // It fights with its record's health, and falling keeps the record's last non-lethal value.
  EXPECT_EQ(companion->health->maxHealth, mine->maxHealth);
  EXPECT_EQ(companion->health->currentHealth, mine->currentHealth);
  DamageClass hit;
  hit.amount = 10;
  companion->health->TakeDamage(hit);
  // Read from the record and not from the companion, so the next line proves that the damage was
  // written through to it.
  const int afterHit = mine->currentHealth;
  EXPECT_EQ(afterHit, companion->health->currentHealth);
  hit.amount = 100000;
  companion->health->TakeDamage(hit);
  EXPECT_EQ(mine->currentHealth, afterHit);
  // A second field scene has to build the companion from the record again. If the first hit left
  // 90 of 100, it returns with 90, although it fell in the forest.
  Enter("Danau Scene");
  DinoBase* again = ExplorationManager::instance->GetDinoAssistBase();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->health->currentHealth, afterHit);
  EXPECT_EQ(again->health->maxHealth, mine->maxHealth);
}

TEST_F(SceneRun, TheLakeHasItsBossAndTheExitOpensOnceItFalls) {
  Enter("Danau Scene");
  BossArenaManager* arena = world->FindObjectOfType<BossArenaManager>();
  ASSERT_NE(arena, nullptr);
  DinoBase* boss = arena->dinoBoss.get();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->isBoss);
  EXPECT_EQ(boss->dinoData->id, "trex");
  EXPECT_EQ(boss->dinoAI->patrolPoints.size(), 3u);
  GameObject* portal = arena->winPortal.get();
  ASSERT_NE(portal, nullptr);
  EXPECT_FALSE(portal->activeSelf());
  EXPECT_GE(WildDinos().size(), 5u);  // the boss and the two shores' dinos
  DamageClass hit;
  hit.amount = 100000;
  hit.damageSource = PlayerManager::instance->gameObject();
  // No frame runs between the blow and the check below, so the portal has to open within the
  // damage call itself.
  boss->health->TakeDamage(hit);
  EXPECT_TRUE(portal->activeSelf());
}

TEST_F(SceneRun, TheLakesSwimmersLiveOnTheWaterAndLandDinosOnTheShores) {
  Enter("Danau Scene");
  GameObject* lake = GameObject::Find("Lake");
  ASSERT_NE(lake, nullptr);
  const Vec3 centre = lake->transform().position();
  // Half the lake's size along each axis: a plane scaled 3 by 2 reaches 15 m from its centre in x
  // and 10 m in z.
  const Vec3 half = lake->transform().lossyScale() * 5.0f;  // a plane is 10 x 10
  // Over the lake, at its level (patrol points sit a metre up, as drawn).
  auto onWater = [&](Vec3 p, float above = 0) {
    // The allowance is taken off the height first, so a patrol point 1 m above the water with an
    // allowance of 1 counts as level with it. Bodies are tested with 0, and either way 0.35 m of
    // difference is accepted.
    return std::fabs(p.x - centre.x) < half.x && std::fabs(p.z - centre.z) < half.z &&
           std::fabs(p.y - above - centre.y) < 0.35f;
  };
  DinoAreaSpawner* lakeSpawner = nullptr;
  for (DinoAreaSpawner* s : world->FindObjectsOfType<DinoAreaSpawner>())
    if (s->gameObject()->name() == "Spawner Lake") lakeSpawner = s;
  ASSERT_NE(lakeSpawner, nullptr);
  ASSERT_FALSE(lakeSpawner->spawnedDino.empty());
  for (auto& h : lakeSpawner->spawnedDino) {
    // An empty handle gives a null dino, which the assertion reports before anything reads through
    // it.
    DinoBase* d = h ? h->GetComponent<DinoBase>() : nullptr;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dinoData->habitat, DINO_HABITAT::AQUARIUM) << d->dinoData->id;
    EXPECT_TRUE(onWater(d->transform().position())) << d->dinoData->id;
    EXPECT_TRUE(d->dinoAI->agent->isOnNavMesh());
    ASSERT_FALSE(d->dinoAI->patrolPoints.empty());
    for (Vec3 p : d->dinoAI->patrolPoints) EXPECT_TRUE(onWater(p, 1)) << p.x << " " << p.y << " " << p.z;
  }
  for (DinoBase* d : WildDinos()) {
    if (d->isBoss || d->dinoData->habitat == DINO_HABITAT::AQUARIUM) continue;
    EXPECT_FALSE(onWater(d->transform().position())) << d->dinoData->id;
  }
  // Each body found the box its species model brings.
  EXPECT_FALSE(log.Contains("HAS NO BOX COLLIDER"));
}

TEST_F(SceneRun, EachFieldSceneReadsItsBakedNavMesh) {
  for (const char* scene : {"Hutan Scene", "Danau Scene"}) {
    SCOPED_TRACE(scene);
    Enter(scene);
    ASSERT_TRUE(NavMesh::HasMesh());
    // A mesh read from the bake or from the cache both pass; one built afresh while loading does
    // not.
    EXPECT_TRUE(NavMesh::LastBuild().fromBake || NavMesh::LastBuild().fromCache)
        << "the scene changed since its nav mesh was baked: run dino_authoring nav bake --all";
    EXPECT_FALSE(NavMesh::LastBuild().staleBake);
  }
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "baked mesh"));
}

TEST_F(SceneRun, EachFieldSceneShowsDamageNumbersAndTheBonesOfAFallenDino) {
  for (const char* scene : {"Hutan Scene", "Danau Scene"}) {
    SCOPED_TRACE(scene);
    Enter(scene);
    std::vector<ExplorationVFXManager*> managers = world->FindObjectsOfType<ExplorationVFXManager>();
    // On the second pass this also shows that the forest's manager went away with its scene.
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(ExplorationVFXManager::instance.get(), managers[0]);
    ASSERT_TRUE(managers[0]->onDinoDeadFX);
    std::vector<DinoBase*> wild = WildDinos();
    ASSERT_FALSE(wild.empty());
    DinoBase* dino = wild.front();
    // Taken before the first hit. No frame runs until both effects are checked, so the dino cannot
    // walk off and the positions can be compared exactly.
    const Vec3 at = dino->transform().position();
    DamageClass hit;
    hit.amount = 3;
    hit.damageSource = PlayerManager::instance->gameObject();
    ApplyDamageClass::Apply(hit, dino->health.get());
    // Counted before the deadly hit, which goes through the same helper and may add a number of
    // its own.
    std::vector<DamageNumber*> numbers = world->FindObjectsOfType<DamageNumber>();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->label->text, "3");
    EXPECT_EQ(numbers[0]->transform().position(), at);
    hit.amount = 100000;
    ApplyDamageClass::Apply(hit, dino->health.get());
    std::vector<ParticleBurst*> bones = world->FindObjectsOfType<ParticleBurst>();
    ASSERT_EQ(bones.size(), 1u);
    EXPECT_EQ(bones[0]->transform().position(), at);
    EXPECT_GT(bones[0]->pieceCount(), 0);
    // Three seconds must outlast both effects. The next scene's counts of exactly one also depend
    // on nothing being left over.
    Run(3);
    EXPECT_TRUE(world->FindObjectsOfType<DamageNumber>().empty());
    EXPECT_TRUE(world->FindObjectsOfType<ParticleBurst>().empty());
  }
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Instantiate failed"));
}

}  // namespace
