/*
 * Supplies each test with a temporary content root, species built in code, and a World holding
 * ground, managers and player. The parts depend on order. FieldContent comes first, because
 * templates are looked up under the content root, and Species must outlive the world, whose
 * database is given pointers to its entries. FieldWorld is built last and torn down first. Time
 * then advances through Step and Run in fixed frames.
 */
#pragma once
// An exploration field for the field-dino tests: a flat ground with a nav
// mesh, the field-dino template and one species model written to a
// throw-away content folder, the persistent managers over a real save file,
// and a player standing at the origin.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/databases/DinoDatabase.h"
#include "core/save/SaveManager.h"
#include "creatures/CreatureDamageTypes.h"
#include "creatures/CreatureTypes.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoBase.h"
#include "creatures/ExpeditionProgressManager.h"
#include "creatures/HealthClass.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/MeshData.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeTypes.h"
#include "engine/store/SaveStore.h"
#include "player/PlayerAttackStatus.h"
#include "player/PlayerManager.h"
#include "ranch/DinoDexManager.h"
#include "ranch/PlayerDinoManager.h"

namespace field_test {

using namespace eng;

// Seconds per frame: 50 frames make one second.
constexpr float kDt = 0.02f;
// The test species' awareness (I) and attack-trigger (T) radii.
constexpr float kAwareness = 6;
// Both radii repeat the radiusSize of the "aware" and "trigger" areas in kSpeciesModel. Change
// them together, or the radius expectations fail.
constexpr float kTrigger = 2;

// Body template that the database hands out for every species. Each "ref" names an "id" in the
// same JSON, so renaming one means renaming both. The unit BoxCollider is only a placeholder size,
// since spawning overwrites it with the model's hit box. The bar starts inactive, which the world
// bar test relies on.
inline const char* kFieldDino = R"({
  "id": "root", "name": "Field Dino",
  "components": [
    {"type": "BoxCollider", "size": [1, 1, 1]},
    {"type": "NavMeshAgent", "speed": 3.5, "radius": 0.4},
    {"type": "HealthClass", "OnDie": [{"ref": "root", "method": "OnDie"}]},
    {"type": "DinoAnimation"},
    {"type": "DinoAttack", "chanceSwitchTarget": [0.5, 0.5]},
    {"type": "IdleState"},
    {"type": "IdleState_Patrol"},
    {"type": "IdleState_FollowPlayer", "radiusSurroundPlayer": [1, 2]},
    {"type": "ChaseState"},
    {"type": "AttackState"},
    {"type": "FleeState"},
    {"type": "DinoAIStates", "idleStill": {"ref": "root"}, "idlePatrol": {"ref": "root"},
     "idleFollowPlayer": {"ref": "root"}},
    {"type": "DinoAI",
     "OnStartAttack": [{"ref": "root", "method": "SetAttack"}],
     "OnStartWalk": [{"ref": "root", "method": "SetWalkingOn"}]},
    {"type": "DinoBase", "parentModel": {"ref": "model"}, "dinoUIWorld": {"ref": "ui"}}
  ],
  "children": [
    {"id": "model", "name": "Model"},
    {"id": "ui", "name": "UIWorld", "components": [
      {"type": "DinoUIWorld", "objHpBar": {"ref": "bar"}, "hpProgressBar": {"ref": "bar"}}],
     "children": [{"id": "bar", "name": "HpBar", "active": false, "components": [{"type": "WorldBar"}]}]}
  ]
})";

// The tests assert these literals: delay 10, total 0.5 and cooldown 1 reappear as the attack's
// framesToWait, attackTotalDuration and attackCooldownTime. The bite sphere sits at (0, 0.5, -1),
// so the dino bites towards negative z.
inline const char* kSpeciesModel = R"({
  "id": "m", "name": "test model",
  "components": [
    {"type": "DinoSpeciesData", "colHitBox": {"ref": "hitbox"}, "notificationParticleParent": {"ref": "top"},
     "idleAwarenessRadius": {"ref": "aware"}, "triggerAttackRadius": {"ref": "trigger"},
     "basicAttackHitBox": {"ref": "bite"}, "cooldownAttack": 1, "delayFrameAnimationToCallDamage": 10,
     "attackTotalDuration": 0.5}
  ],
  "children": [
    {"id": "hitbox", "name": "HitBox", "components": [{"type": "BoxCollider", "center": [0, 0.75, 0],
     "size": [0.8, 1.5, 1.6]}]},
    {"id": "top", "name": "Top", "position": [0, 2, 0]},
    {"id": "aware", "name": "Awareness", "components": [{"type": "HitBoxArea", "radiusSize": 6}]},
    {"id": "trigger", "name": "Trigger", "components": [{"type": "HitBoxArea", "radiusSize": 2}]},
    {"id": "bite", "name": "Bite", "position": [0, 0.5, -1], "components": [{"type": "HitBoxArea", "radiusSize": 1.5}]}
  ]
})";

// The content folder of one test.
class FieldContent {
 public:
  // The old root is saved before SetRoot replaces it. Process id plus counter gives parallel
  // processes and successive tests separate folders. The cache is cleared after the switch so that
  // no template loaded under the previous root is served.
  FieldContent() : previous_(Content::Root()) {
    static int n = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("dino_field_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    std::filesystem::remove_all(root_);
    Write("templates/dinos/field_dino.json", kFieldDino);
    Write("templates/dinos/test_model.json", kSpeciesModel);
    Write("templates/items/meat.json", R"({"name": "meat pickup"})");
    Write("templates/marker.json", R"({"name": "marker"})");
    Content::SetRoot(root_);
    Templates::ClearCache();
  }
  // The error_code overload keeps a failed delete from throwing out of the destructor.
  ~FieldContent() {
    Content::SetRoot(previous_);
    Templates::ClearCache();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // Parent folders are made first because ofstream does not create them. The temporary stream
  // closes at the end of its statement, so the file is complete on return.
  void Write(const std::string& relative, const std::string& text) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

// Species made in code, alive for the test.
struct Species {
  // Held through unique_ptr so that pointers returned by Add stay valid when the vector grows.
  std::vector<std::unique_ptr<DinoDataSO>> all;
  std::unique_ptr<ItemData> meat = std::make_unique<ItemData>();

  // Links the item to templates/items/meat.json, whose object name "meat pickup" is what the drop
  // test counts.
  Species() {
    meat->id = meat->itemID = "meat";
    meat->Object = TemplateRef{"items/meat"};
  }
  // The result is owned by `all`. Call this before building FieldWorld if the database must list
  // the species.
  DinoDataSO* Add(const std::string& id, DINO_TYPE type, int hp = 100, int atk = 10) {
    auto d = std::make_unique<DinoDataSO>();
    d->id = d->dinoID = id;
    d->dinoName = "Dino " + id;
    d->type = type;
    d->baseHP = hp;
    d->baseATK = atk;
    d->baseDEF = 3;
    d->baseHunger = 40;
    d->dinoSize = 1;
    d->dinoModel = TemplateRef{"dinos/test_model"};
    all.push_back(std::move(d));
    return all.back().get();
  }
};

// Runs for each FieldWorld, so the registration functions must accept repeated calls.
inline void RegisterTypesOnce() {
  eng::RegisterRuntimeTypes();
  eng::RegisterPhysicsTypes();
  eng::RegisterNavTypes();
  eng::RegisterRenderTypes();
  RegisterCreatureDamageTypes();
  RegisterCreatureTypes();
}

// Nothing here deletes the folder again; the caller does that once the world using it is gone.
inline std::filesystem::path FreshDir() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("dino_field_save_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The raw pointers refer to objects and components owned by `world` and are valid only as long as
// it lives.
struct FieldWorld {
  World world;
  DinoDatabase* database = nullptr;
  SaveManager* save = nullptr;
  PlayerDinoManager* registry = nullptr;
  DinoDexManager* dex = nullptr;
  ExpeditionProgressManager* tally = nullptr;
  GameObject* player = nullptr;
  PlayerManager* pm = nullptr;
  HealthClass* playerHealth = nullptr;
  PlayerAttackStatus* attackStatus = nullptr;

  // The world is made current and its store opened before any object exists. Objects are then
  // created and configured between BeginConstruction and EndConstruction, so the setup is complete
  // before the first frame.
  FieldWorld(const std::filesystem::path& saveDir, const Species& species) {
    RegisterTypesOnce();
    world.MakeCurrent();
    world.Service<SaveStore>().Open(saveDir / "save.db");
    world.BeginConstruction();
    GameObject* ground = world.CreateGameObject("Ground");
    ground->AddComponent<MeshFilter>()->SetMesh(Primitives::Plane(Vec2(80), 4));
    ground->AddComponent<NavMeshSurface>();
    GameObject* managers = world.CreateGameObject("Managers");
    database = managers->AddComponent<DinoDatabase>();
    database->dinoMaxLevel = 20;
    database->dinoAIBasePrefab = TemplateRef{"dinos/field_dino"};
    // Copies the list as it stands now; species added later are not in the database.
    for (auto& s : species.all) database->allDinoData.emplace_back(s.get());
    registry = world.CreateGameObject("PlayerDinoManager")->AddComponent<PlayerDinoManager>();
    dex = world.CreateGameObject("DinoDexManager")->AddComponent<DinoDexManager>();
    tally = world.CreateGameObject("ExpeditionProgressManager")->AddComponent<ExpeditionProgressManager>();
    save = world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    player = world.CreateGameObject("Player");
    player->SetTag("Player");
    player->AddComponent<SphereCollider>()->radius = 0.4f;
    playerHealth = player->AddComponent<HealthClass>();
    attackStatus = player->AddComponent<PlayerAttackStatus>();
    attackStatus->radiusTargetOutOfRange = 1000;
    attackStatus->cooldownResetTarget = 1000;
    pm = player->AddComponent<PlayerManager>();
    world.EndConstruction();
  }

  void Step(int frames = 1) { world.RunFrames(frames, kDt); }
  // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses none:
  // 0.18 s gives 9 frames, not 8.
  void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
  // A wild (or the player's) dino standing at `at`, its AI running.
  DinoBase* Spawn(const DinoDataSO* species, Vec3 at, bool isPlayers = false);
  SaveStore& store() { return world.Service<SaveStore>(); }
};

}  // namespace field_test
