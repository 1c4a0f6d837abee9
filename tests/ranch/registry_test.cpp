// The owned-dino registry and the dex: creating dinos, what is written and
// when, the pickers' queries, evolution, and everything coming back after a
// restart.
#include <gtest/gtest.h>

#include <set>

#include "tests/ranch/RanchWorld.h"

using namespace eng;

namespace {

// The pen manager as the registry's load repair sees it.
struct PenStandIn : Component, ShelterSaveArea {
  // The test fills this with the pens it wants the repair to see; a dino id listed in none of them
  // counts as not penned.
  std::vector<ShelterStatus> pens;
  std::vector<ShelterStatus> GetSheltersToSave() const override { return pens; }
  void Load(std::vector<ShelterStatus>) override {}
};

// Unlike a fixture that owns its world, this one leaves each test to build it, so a test can end
// one world and open a second on the same folder to act out a restart. The log capture is a member
// and is therefore listening before any world loads.
struct RegistryTest : ::testing::Test {
  std::filesystem::path dir = FreshSaveDir("registry");
  SpeciesSet species;
  DinoDataSO* raptor = species.Add("raptor", 100, 50);
  DinoDataSO* plesio = species.Add("plesio", 120, 60);
  DinoDataSO* trike = species.Add("trike", 90, 80);
  DinoDataSO* bigTrike = species.Add("big_trike", 300, 120);
  LogCapture log;

  // The species are changed before any world is built on them. The fixed seed makes the random
  // draws, such as the dinos' own ids, repeat from run to run.
  void SetUp() override {
    plesio->habitat = DINO_HABITAT::AQUARIUM;
    trike->evolutionDino = AssetRef<DinoDataSO>(bigTrike);
    trike->levelReadyToEvo = 5;
    Random::SetSource(std::make_shared<SeededRandomSource>(11));
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(RegistryTest, NewDinosGetOwnIdsStatsAndTheDexMark) {
  RanchWorld w(dir, species);
  w.Step();
  std::vector<OwnedDinoPtr> made;
  // No Step runs between these calls, so an id derived from the frame or the time alone would
  // repeat; the set below would then hold fewer than 5.
  for (int i = 0; i < 5; ++i) made.push_back(w.Add(raptor));
  std::set<std::string> ids;
  for (const auto& d : made) {
    ASSERT_EQ(d->dinoOwnID.size(), 10u);
    for (char c : d->dinoOwnID) EXPECT_NE(std::string(OwnedDino::chars).find(c), std::string::npos);
    ids.insert(d->dinoOwnID);
  }
  EXPECT_EQ(ids.size(), 5u) << "dinos made in one frame each draw their own id";
  const OwnedDinoPtr& d = made[0];
  EXPECT_EQ(d->dinoID, "raptor");
  EXPECT_EQ(d->level, 1);
  EXPECT_EQ(d->currentExp, 0);
  EXPECT_EQ(d->maxExp, 100);
  EXPECT_EQ(d->currentHealth, 100);
  EXPECT_EQ(d->maxHealth, 100);
  EXPECT_FLOAT_EQ(d->currentHunger, 50);
  EXPECT_TRUE(d->isEverMet && d->isEverKilled && d->isHaveTamed);
  EXPECT_FALSE(d->isInShelter || d->isWorking || d->isReadyToEvolution);
  EXPECT_TRUE(w.dex->IsEverHave(raptor));
  EXPECT_FALSE(w.dex->IsEverHave(trike));
  // A null species creates nothing and returns null, without a crash.
  EXPECT_EQ(w.Add(nullptr), nullptr);
}

TEST_F(RegistryTest, AddingAndRemovingWriteTheOwnedDinosAtOnceInsideTheThrottle) {
  RanchWorld w(dir, species);
  w.Step();
  OwnedDinoPtr first = w.Add(raptor);
  EXPECT_EQ(w.StoredDinos().size(), 1u);
  // An automatic save now opens the 3 s window; what follows must not wait for it.
  first->AddExp(5);
  w.Step();
  OwnedDinoPtr second = w.Add(trike);
  EXPECT_EQ(w.StoredDinos().size(), 2u);
  w.Step();  // the frame's writes reach the file
  // The removal is read back from the store with no Step in between, so RemoveDino itself has to
  // write the list, even inside the window opened by the automatic save.
  w.registry->RemoveDino(first);
  auto stored = w.StoredDinos();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].dinoOwnID, second->dinoOwnID);
  EXPECT_FALSE(log.Contains("Failed to Save Player Dino"));

  // Removal keeps the dex mark; the owned-now queries follow the registry.
  w.registry->RemoveDino(second);
  EXPECT_TRUE(w.dex->IsEverHave(trike));
  EXPECT_FALSE(w.registry->IsDinoHasOwned(trike));
  EXPECT_FALSE(w.registry->IsPlayerHasKillDino(trike));
  EXPECT_TRUE(w.StoredDinos().empty());
}

TEST_F(RegistryTest, WithoutASaveManagerTheDinoStaysRegistered) {
  // A bare world with only the species database and the registry: neither a dex nor a save manager
  // exists. AddDino has to log a warning for each and still hand back the registered dino.
  World world;
  DinoDatabase* db = world.CreateGameObject("db")->AddComponent<DinoDatabase>();
  db->allDinoData.emplace_back(raptor);
  auto* registry = world.CreateGameObject("reg")->AddComponent<PlayerDinoManager>();
  world.Step(0.1f);
  OwnedDinoPtr added;
  registry->AddDino(raptor, added);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(registry->dinos.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed Set Own Dino On DinoDex"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to Save Player Dino"));
}

TEST_F(RegistryTest, PickersSkipBusyDinosTheCompanionAndWaterDinosForWork) {
  RanchWorld w(dir, species);
  w.Step();
  // Raptors and trikes appear twice, in different states, so a picker that judged by species
  // instead of by dino would fail.
  OwnedDinoPtr free = w.Add(raptor);
  OwnedDinoPtr water = w.Add(plesio);
  OwnedDinoPtr penned = w.Add(raptor);
  OwnedDinoPtr worker = w.Add(trike);
  OwnedDinoPtr companion = w.Add(trike);
  penned->SetToShelter();
  worker->SetToWork();
  OwnedDinoPtr announced;
  w.registry->OnDinoAssistSelected.Subscribe([&](OwnedDinoPtr d) { announced = d; });
  w.registry->SelectDinoAssist(companion);
  EXPECT_EQ(announced, companion);
  // Work leaves out the aquarium species, the pen picker does not. Both keep the order in which
  // the dinos were added, which the vector comparison relies on.
  EXPECT_EQ(w.registry->GetAllReadyToWorkDino(), (std::vector<OwnedDinoPtr>{free}));
  EXPECT_EQ(w.registry->GetAllReadyToShelterDino(), (std::vector<OwnedDinoPtr>{free, water}));
  EXPECT_EQ(w.registry->GetDinoStatus(worker->dinoOwnID), worker);
  EXPECT_EQ(w.registry->GetDinoStatus("nobody"), nullptr);
}

TEST_F(RegistryTest, EvolutionMakesANewDinoAtTheSourceLevel) {
  RanchWorld w(dir, species);
  w.Step();
  OwnedDinoPtr source = w.Add(trike);
  // Forcing the level passes the stop at level 5 that AddExp obeys. The new dino copies the level
  // but starts its experience at 0, with its maximum taken from level 7.
  source->SetLevelForce(7);
  OwnedDinoPtr evolved;
  w.registry->AddEvoDino(source, evolved);
  ASSERT_NE(evolved, nullptr);
  EXPECT_EQ(evolved->data.get(), bigTrike);
  EXPECT_EQ(evolved->level, 7);
  EXPECT_EQ(evolved->currentExp, 0);
  EXPECT_EQ(evolved->maxExp, 1525);
  EXPECT_EQ(evolved->maxHealth, Mathf::RoundToInt(0.7f * 7 * 300));
  EXPECT_EQ(evolved->currentHealth, 300);  // the species base, below the new maximum
  EXPECT_FLOAT_EQ(evolved->currentHunger, 120);
  EXPECT_EQ(source->level, 7);
  // AddEvoDino only adds: the source stays in the registry, and removing it is left to the caller.
  EXPECT_EQ(w.registry->dinos.size(), 2u);
  EXPECT_TRUE(w.dex->IsEverHave(bigTrike));
}

TEST_F(RegistryTest, EverythingComesBackAfterARestart) {
  std::string keptId, unknownId;
  {
    RanchWorld w(dir, species);
    w.Step();
    OwnedDinoPtr d = w.Add(trike);
    // 300 pays the 100 of level 1 and leaves 200, short of the 264 for level 2. With 90 base
    // health the new maximum is 0.7 x 2 x 90 = 126, and the damage below takes current health from
    // 90 to 50.
    d->AddExp(300);
    d->DecreaseHungerDino(12.5f);
    d->TakeDamageHealth(40);
    d->playerRenameDino = "Spike";
    d->kandangIndex = 2;
    keptId = d->dinoOwnID;
    // The name and pen index above are plain field writes that save nothing themselves. Adding a
    // dino writes the whole owned list, so it carries them to the store too.
    w.registry->AddDino(raptor);
    w.Step();
  }
  {
    // A save from a content set that had a species this one lacks.
    World scratch;
    // Opens the store directly, with no registry, so nothing reacts to the edited data. The world
    // of the block above has already ended.
    scratch.Service<SaveStore>().Open(dir / "save.db");
    auto dinos = scratch.Service<SaveStore>().Load<std::vector<DinoStatus>>(SaveKeys::kPlayerDinos);
    DinoStatus ghost = dinos[1];
    ghost.dinoID = "dodo";
    ghost.dinoOwnID = unknownId = "GHOST12345";
    dinos.push_back(ghost);
    scratch.Service<SaveStore>().Save(SaveKeys::kPlayerDinos, dinos);
    auto dexEntries = scratch.Service<SaveStore>().Load<std::vector<DinoDexStatus>>(SaveKeys::kDinoDex);
    dexEntries.push_back({"dodo", true});
    scratch.Service<SaveStore>().Save(SaveKeys::kDinoDex, dexEntries);
    // The step lets the queued writes reach the file before this world ends and the next one loads
    // it.
    scratch.Step(0.1f);
  }
  RanchWorld w(dir, species);
  w.Step();
  ASSERT_EQ(w.registry->dinos.size(), 3u);
  OwnedDinoPtr d = w.registry->GetDinoStatus(keptId);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->data.get(), trike);
  EXPECT_EQ(d->level, 2);
  EXPECT_EQ(d->currentExp, 200);
  EXPECT_EQ(d->maxExp, 264);
  EXPECT_FLOAT_EQ(d->currentHunger, 67.5f);
  EXPECT_EQ(d->currentHealth, 50);
  EXPECT_EQ(d->maxHealth, 126);
  EXPECT_EQ(d->playerRenameDino, "Spike");
  EXPECT_EQ(d->kandangIndex, 2);
  EXPECT_EQ(w.registry->selectedAssistDino, nullptr);
  EXPECT_TRUE(w.dex->IsEverHave(trike));
  EXPECT_TRUE(w.dex->IsEverHave(raptor));
  EXPECT_FALSE(w.dex->IsEverHave(plesio));

  // The record of the unknown species is kept and written back unchanged.
  OwnedDinoPtr ghost = w.registry->GetDinoStatus(unknownId);
  ASSERT_NE(ghost, nullptr);
  EXPECT_FALSE(ghost->data);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "dodo NOT FOUND"));
  w.registry->AddDino(plesio);
  // Adding a dino rewrites the whole list, which shows whether the unknown record survives: it
  // keeps its place as third, and the new dino comes fourth.
  auto stored = w.StoredDinos();
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[2].dinoID, "dodo");
  // Four dinos are registered but three are offered: the one without species data is left out of
  // the picker.
  EXPECT_TRUE(w.registry->GetAllReadyToShelterDino().size() == 3u);
}

TEST_F(RegistryTest, DexLoadMarksOwnedSpeciesMissingFromTheSave) {
  {
    RanchWorld w(dir, species);
    w.Step();
    w.registry->AddDino(raptor);
    w.Step();
  }
  {
    // The save's dex predates the species it owns.
    World scratch;
    scratch.Service<SaveStore>().Open(dir / "save.db");
    // Replaces the stored dex with an entry for trike alone. After the load raptor has to be
    // marked because it is owned, and trike has to stay marked although it is not: loading merges
    // the two sources.
    scratch.Service<SaveStore>().Save(SaveKeys::kDinoDex, std::vector<DinoDexStatus>{{"trike", true}});
    scratch.Step(0.1f);
  }
  RanchWorld w(dir, species);
  w.Step();
  EXPECT_TRUE(w.dex->IsEverHave(raptor));
  EXPECT_TRUE(w.dex->IsEverHave(trike));
  EXPECT_FALSE(w.dex->IsEverHave(plesio));
}

TEST_F(RegistryTest, LocationFlagsAreRepairedThreeSecondsAfterTheLoad) {
  std::string keptId, lostId, workerId;
  {
    RanchWorld w(dir, species);
    w.Step();
    OwnedDinoPtr kept = w.Add(raptor);
    OwnedDinoPtr lost = w.Add(raptor);
    OwnedDinoPtr worker = w.Add(trike);
    kept->SetToShelter();
    lost->SetToShelter();
    worker->SetToWork();
    keptId = kept->dinoOwnID;
    lostId = lost->dinoOwnID;
    workerId = worker->dinoOwnID;
    // A forced save stores the location flags as they stand, including those of the dino that no
    // pen will list after the restart.
    w.save->Save(true);
    w.Step(40);
  }
  RanchWorld w(dir, species);
  // Added before the first Step, so the repair finds a pen manager when its time comes.
  auto* pens = w.world.CreateGameObject("pens")->AddComponent<PenStandIn>();
  ShelterStatus pen;
  pen.activeDinoIDs = {keptId};
  pens->pens = {pen};
  w.Step();
  w.Step(28);  // 2.9 s after the load
  EXPECT_TRUE(w.registry->GetDinoStatus(lostId)->isInShelter);
  // The step at load and the 28 after it make 2.9 s at 0.1 s each; two more give 3.1 s, clear of
  // rounding at exactly 3.
  w.Step(2);
  EXPECT_TRUE(w.registry->GetDinoStatus(keptId)->isInShelter);
  EXPECT_FALSE(w.registry->GetDinoStatus(lostId)->isInShelter);
  // No farm manager in this world: nothing is known, the flag stays.
  EXPECT_TRUE(w.registry->GetDinoStatus(workerId)->isWorking);
}

TEST_F(RegistryTest, DietNamesComeFromTheRegistry) {
  RanchWorld w(dir, species);
  w.Step();
  EXPECT_EQ(w.registry->GetDietName(DinoDietType::Karnivore), "Karnivore");
  // A value outside the named diets yields the fallback text instead of an error.
  EXPECT_EQ(w.registry->GetDietName(static_cast<DinoDietType>(7)), "Diet Type Not Found!");
  raptor->dinoFeedType = DinoDietType::Herbivore;
  EXPECT_EQ(raptor->GetDinoDietString(), "Herbivore");
}

}  // namespace
