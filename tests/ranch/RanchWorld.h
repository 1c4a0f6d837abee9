#pragma once
// A small game world for owned-dino tests: a save file in a temp folder,
// the dino database with a few species made in code, the save manager, the
// owned-dino registry and the dex. A second RanchWorld on the same folder is
// a restart.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/databases/DinoDatabase.h"
#include "core/save/SaveKeys.h"
#include "core/save/SaveManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SaveStore.h"
#include "ranch/DinoDexManager.h"
#include "ranch/PlayerDinoManager.h"

inline std::filesystem::path FreshSaveDir(const char* tag) {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() /
             (std::string("dino_") + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Species live as long as the test; the database refers to them by pointer.
struct SpeciesSet {
  std::vector<std::unique_ptr<DinoDataSO>> all;

  DinoDataSO* Add(const std::string& id, int baseHP = 100, float baseHunger = 50, DINO_TYPE type = DINO_TYPE::NORMAL) {
    auto d = std::make_unique<DinoDataSO>();
    d->id = d->dinoID = id;
    d->dinoName = id + " name";
    d->baseHP = baseHP;
    d->baseHunger = baseHunger;
    d->baseATK = 10;
    d->dinoSize = 1;
    d->type = type;
    all.push_back(std::move(d));
    return all.back().get();
  }
};

struct RanchWorld {
  eng::World world;
  DinoDatabase* database = nullptr;
  SaveManager* save = nullptr;
  PlayerDinoManager* registry = nullptr;
  DinoDexManager* dex = nullptr;

  RanchWorld(const std::filesystem::path& dir, const SpeciesSet& species, int maxLevel = 10) {
    world.MakeCurrent();
    world.Service<eng::SaveStore>().Open(dir / "save.db");
    world.BeginConstruction();
    eng::GameObject* go = world.CreateGameObject("Managers");
    database = go->AddComponent<DinoDatabase>();
    database->dinoMaxLevel = maxLevel;
    for (auto& s : species.all) database->allDinoData.emplace_back(s.get());
    registry = world.CreateGameObject("PlayerDinoManager")->AddComponent<PlayerDinoManager>();
    dex = world.CreateGameObject("DinoDexManager")->AddComponent<DinoDexManager>();
    save = world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    world.EndConstruction();
  }
  OwnedDinoPtr Add(const DinoDataSO* species) {
    OwnedDinoPtr dino;
    registry->AddDino(species, dino);
    return dino;
  }
  eng::SaveStore& store() { return world.Service<eng::SaveStore>(); }
  std::vector<DinoStatus> StoredDinos() {
    return store().Load<std::vector<DinoStatus>>(SaveKeys::kPlayerDinos, std::vector<DinoStatus>{});
  }
  void Step(int frames = 1, float dt = 0.1f) { world.RunFrames(frames, dt); }
};
