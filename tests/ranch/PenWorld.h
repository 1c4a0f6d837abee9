#pragma once
// The owned-dino world plus the pens: pen slots and skins made in code, the
// pen manager with one record per slot, the wallet, the player's experience
// and the scene loader's change event. A pen can be given a scene pen with
// pen dinos (as in the home scene) or left as a record only.
#include <memory>
#include <string>
#include <vector>

#include "core/data/ScenePortalSO.h"
#include "core/databases/AllSkinDatabase.h"
#include "core/scenes/SceneHandlerManager.h"
#include "core/time/TimeManager.h"
#include "economy/CurrencyManager.h"
#include "engine/store/PlayerPrefs.h"
#include "player/PlayerProgressionManager.h"
#include "ranch/DinoShelter.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"
#include "ranch/ShelterHandler.h"
#include "ranch/ShelterProduction.h"
#include "tests/ranch/RanchWorld.h"

// Skins and slots live as long as the test.
struct PenContent {
  std::vector<std::unique_ptr<SkinDataSO_Shelter>> skins;
  std::vector<std::unique_ptr<ShopItemDataSO_ShelterSlot>> slots;
  ScenePortalSO home;
  ScenePortalSO field;

  PenContent() {
    home.sceneName = "Parvo Scene";
    field.sceneName = "Hutan Scene";
  }
  SkinDataSO_Shelter* Skin(const std::string& id, float goldPerSecond, int cap, float stepCost, int dinoExp = 1,
                           int playerExp = 100) {
    auto s = std::make_unique<SkinDataSO_Shelter>();
    s->id = s->skinID = id;
    s->baseGoldPerSecond = goldPerSecond;
    s->maxCapGold = cap;
    s->dinoHungerDecreasedEachProduce = stepCost;
    s->dinoExpAddedEachProduce = dinoExp;
    s->baseExpEarn = playerExp;
    skins.push_back(std::move(s));
    return skins.back().get();
  }
  ShopItemDataSO_ShelterSlot* Slot(const std::string& id, int index, int capacity, const SkinDataSO_Shelter* skin) {
    auto s = std::make_unique<ShopItemDataSO_ShelterSlot>();
    s->id = s->shelterID = id;
    s->shelterEntityIndex = index;
    s->dinoMaxCapacity = capacity;
    s->defaultSkinToGetWhenFirstUnlocked = eng::AssetRef<SkinDataSO_Shelter>(skin);
    slots.push_back(std::move(s));
    return slots.back().get();
  }
};

struct PenWorld : RanchWorld {
  ShelterEntityManager* pens = nullptr;
  CurrencyManager* wallet = nullptr;
  PlayerProgressionManager* progression = nullptr;
  SceneHandlerManager* scenes = nullptr;
  TimeManager* time = nullptr;
  const PenContent& content;

  // Every slot of `content` gets a record; `unlocked` slots start bought
  // with their default skin.
  PenWorld(const std::filesystem::path& dir, const SpeciesSet& species, const PenContent& c,
           std::vector<bool> unlocked = {}, bool autoSave = true)
      : RanchWorld(dir, species), content(c) {
    world.Service<eng::PlayerPrefs>().Open(dir / "prefs.db");
    world.BeginConstruction();
    save->enableAutoSave = autoSave;
    scenes = world.CreateGameObject("SceneHandlerManager")->AddComponent<SceneHandlerManager>();
    time = world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    eng::GameObject* go = world.CreateGameObject("ShelterEntityManager");
    pens = go->AddComponent<ShelterEntityManager>();
    pens->shelterScene = eng::AssetRef<ScenePortalSO>(&content.home);
    for (size_t i = 0; i < content.slots.size(); ++i) {
      ShelterRecord r;
      r.shelterIndex = eng::AssetRef<ShopItemDataSO_ShelterSlot>(content.slots[i].get());
      r.shelterIndexId = content.slots[i]->shelterID;
      if (i < unlocked.size() && unlocked[i]) {
        r.isUnlocked = true;
        r.skinShelterID = content.slots[i]->defaultSkinToGetWhenFirstUnlocked->skinID;
      }
      pens->shelterStatuses.push_back(r);
    }
    auto* slotsDb = world.CreateGameObject("ShelterIndexDatabase")->AddComponent<ShelterIndexDatabase>();
    for (auto& s : content.slots) slotsDb->allShelterData.emplace_back(s.get());
    auto* skinsDb = world.CreateGameObject("AllSkinDatabase")->AddComponent<AllSkinDatabase>();
    for (auto& s : content.skins) skinsDb->allItemData.emplace_back(s.get());
    wallet = world.CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
    progression = world.CreateGameObject("PlayerProgressionManager")->AddComponent<PlayerProgressionManager>();
    progression->playerMaxExp = 1000000;
    world.EndConstruction();
    // The load, the 1 s rebuild and its catch-up.
    Step(15);
  }

  ShelterRecord& Pen(size_t i) { return pens->shelterStatuses.at(i); }
  const ShopItemDataSO_ShelterSlot* SlotOf(size_t i) { return content.slots.at(i).get(); }

  // A scene pen for record i, as the home scene has one: its production
  // routine and, for every dino put in later, a pen dino.
  ShelterEntity* ScenePen(size_t i) {
    world.BeginConstruction();
    eng::GameObject* go = world.CreateGameObject("Pen " + std::to_string(i));
    auto* entity = go->AddComponent<ShelterEntity>();
    entity->shelterIndexData = eng::AssetRef<ShopItemDataSO_ShelterSlot>(content.slots.at(i).get());
    go->AddComponent<ShelterProduction>();
    auto* handler = ShelterHandler::instance.get();
    if (!handler) handler = world.CreateGameObject("ShelterHandler")->AddComponent<ShelterHandler>();
    handler->shelterIndex.push_back({eng::Handle<ShelterEntity>(entity), entity->shelterIndexData});
    world.EndConstruction();
    return entity;
  }
  // A pen dino bound to the dino, as the pen makes one (no model).
  DinoShelter* PenDino(ShelterEntity* pen, const OwnedDinoPtr& dino) {
    world.BeginConstruction();
    auto* d = world.CreateGameObject("Pen Dino")->AddComponent<DinoShelter>();
    world.EndConstruction();
    d->Set(pen, dino);
    return d;
  }
  OwnedDinoPtr Put(size_t pen, const DinoDataSO* species, float hunger = -1) {
    OwnedDinoPtr dino = Add(species);
    if (hunger >= 0) dino->currentHunger = hunger;
    bool ok = false;
    pens->AddDinoToShelter(SlotOf(pen), dino, false, ok);
    return ok ? dino : nullptr;
  }
  std::vector<ShelterStatus> StoredPens() {
    return store().Load<std::vector<ShelterStatus>>(SaveKeys::kShelters, std::vector<ShelterStatus>{});
  }
  void ChangeScene(const ScenePortalSO& to) { scenes->OnSceneChanged.Invoke(&to); }
};
