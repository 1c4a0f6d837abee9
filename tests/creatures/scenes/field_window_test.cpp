// The slingshot, a dino skill and a fight's damage numbers in a window (Xvfb
// in CI): a charged stone in flight at a wild dino, a dino in the middle of
// its skill, and numbers rising over three dinos as one falls. Frames
// are saved as PNGs in the folder DINO_FIELD_PNG_DIR names (else the
// working folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "creatures/ApplyDamageClass.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoBase.h"
#include "creatures/DinoSkill.h"
#include "creatures/HealthClass.h"
#include "creatures/SkillItem.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DamageNumber.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "panels/UI_InsertPlayerName.h"
#include "panels/UI_SelectLanguage.h"
#include "player/InventoryManager.h"
#include "player/PlayerManager.h"
#include "player/PlayerTool.h"
#include "player/SlingshotManager.h"
#include "player/SlingshotProjectile.h"
#include "tests/support/Display.h"

using namespace eng;

namespace {

// Two moments of play are staged in the forest and saved as pictures: a slingshot stone in flight
// and a dino using its skill. The fixture opens a window, plays from launch through the ranch to
// the forest, and offers helpers to step and draw, find the nearest dino and stand the player in
// front of it. Each test puts the game into the wanted state, waits for it with a limited number
// of frames, and takes the screenshot while it lasts. The picture is then loaded back and sampled
// for variety.
constexpr float kDt = 1.0f / 30.0f;

// With the variable set to shots, dino_skill.png becomes shots/dino_skill.png; unset or empty, the
// bare name is used.
std::string Out(const char* name) {
  const char* dir = std::getenv("DINO_FIELD_PNG_DIR");
  return (dir && *dir ? std::string(dir) + "/" : std::string()) + name;
}

// Not one flat colour: the frame shows a scene.
void ExpectScene(const std::string& file) {
  Bitmap shot;
  std::string error;
  ASSERT_TRUE(Bitmap::Load(file, shot, error)) << error;
  EXPECT_GT(PointsUnlikeTheCorner(shot), 200);
}

struct FieldWindow : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<World> world;
  Window window;
  std::string error;

  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    dir = std::filesystem::temp_directory_path() / ("dino_field_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Random::InitState(9);
    RegisterAllTypes();
    SetWebTimeHost("http://127.0.0.1:9");
    world = std::make_unique<World>();
    world->Service<SaveStore>().Open(dir / "save.db");
    world->Service<PlayerPrefs>().Open(dir / "prefs.db");
    ASSERT_TRUE(OpenTestWindow(window, *world, error)) << error;
    ASSERT_TRUE(LoadGameData(*world));
    SceneManager::Get().LoadSceneNow("Launch");
    for (int i = 0; i < 600 && SceneManager::Get().activeSceneName() != "Parvo Scene"; ++i) Step(1);
    SceneManager::Get().LoadSceneNow("Hutan Scene");
    Step(60);
  }
  // The window goes before the world (members are destroyed in reverse
  // order), so it detaches from a live renderer.
  void TearDown() override {
    SetWebTimeHost("");
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  void Step(int frames, float dt = kDt) {
    for (int i = 0; i < frames; ++i) {
      world->Step(dt);
      window.PollEvents();
      window.Present();
    }
  }
  DinoBase* NearestDino(const DinoDataSO** species = nullptr) {
    PlayerManager* player = PlayerManager::instance.get();
    DinoBase* nearest = nullptr;
    for (DinoBase* d : world->FindObjectsOfType<DinoBase>()) {
      if (species && d->dinoData.get() != *species) continue;
      if (!nearest || Distance(d->transform().position(), player->transform().position()) <
                          Distance(nearest->transform().position(), player->transform().position()))
        nearest = d;
    }
    return nearest;
  }
  // The player a few metres from the dino, facing it.
  void Face(DinoBase* dino, float distance) {
    PlayerManager* player = PlayerManager::instance.get();
    Vec3 at = dino->transform().position();
    Vec3 from = at + glm::normalize(Vec3(1, 0, 1)) * distance;
    player->transform().SetPosition(from);
    player->transform().SetRotation(LookRotation(glm::normalize(Vec3(at.x - from.x, 0, at.z - from.z))));
  }
};

TEST_F(FieldWindow, AChargedStoneFliesAtAWildDino) {
  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  DinoBase* dino = NearestDino();
  ASSERT_NE(dino, nullptr);
  dino->dinoAI->PauseAI();
  Face(dino, 9);
  InventoryManager::Instance->AddItem(AssetDatabase::Get().Find<ItemData>("stone"), 10);
  player->tool->SelectTool(PlayerTool::kSlingshot);
  Step(2);
  SlingshotManager* sling = world->FindObjectOfType<SlingshotManager>();
  ASSERT_NE(sling, nullptr);
  // The fire button as the player holds it: half a charge, then release.
  FirstPersonController* fpc = player->GetComponent<FirstPersonController>();
  fpc->PressShot();
  // The button is held until powerRange reaches 0.1, for at most 30 frames or one second. Without
  // the limit, a shot that never charges would hang the test.
  for (int i = 0; i < 30 && sling->powerRange < 0.1f; ++i) Step(1);
  EXPECT_GT(sling->powerRange, 0.0f);
  fpc->ReleaseShot();
  // An eighth of the usual frame: long enough for the release to be handled, short enough that the
  // stone has hardly moved and is still there for the picture.
  Step(1, 1.0f / 240.0f);
  ASSERT_FALSE(world->FindObjectsOfType<SlingshotProjectile>().empty());
  const std::string file = Out("slingshot_shot.png");
  ASSERT_TRUE(window.SaveScreenshot(file, error)) << error;
  ExpectScene(file);
}

TEST_F(FieldWindow, ADinoUsesItsSkill) {
  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  DinoBase* dino = nullptr;
  // Dinos without a skill component, or with an empty skill list, are passed over, since
  // skillItems[0] is used below.
  for (DinoBase* d : world->FindObjectsOfType<DinoBase>())
    if (auto* s = d->GetComponent<DinoSkill>(); s && !s->skillItems.empty()) {
      if (!dino || Distance(d->transform().position(), player->transform().position()) <
                       Distance(dino->transform().position(), player->transform().position()))
        dino = d;
    }
  ASSERT_NE(dino, nullptr) << "no dino with a skill in the forest";
  Face(dino, 4);
  // The player is the target, so the skill must not be able to end the scene before the picture.
  player->health->isInvulnerable = true;
  Step(1);
  DinoAI* ai = dino->dinoAI.get();
  // The target and the chase state are set by hand, and the AI is then disabled so that its own
  // update cannot change them while the skill runner works.
  ai->threat = player->gameObject();
  ai->stateSTATUS = "CHASE";
  ai->SetEnabled(false);
  SkillItem* item = dino->GetComponent<DinoSkill>()->skillItems[0].get();
  // A chance of 1 takes the luck out of the skill's start, and the cooldown is short enough to run
  // out well inside the 30 frames allowed below.
  item->chanceSkillSuccess = 1;
  item->currentCooldown = 0.05f;
  DinoSkill* runner = dino->GetComponent<DinoSkill>();
  for (int i = 0; i < 30 && !runner->IsRunningSkill(); ++i) Step(1);
  ASSERT_TRUE(runner->IsRunningSkill());
  // The loop above stops on the first frame that has the skill running, so these 12 frames land
  // about 0.4 seconds into it.
  Step(12);  // into the skill's clip and action
  const std::string file = Out("dino_skill.png");
  ASSERT_TRUE(window.SaveScreenshot(file, error)) << error;
  ExpectScene(file);
}

TEST_F(FieldWindow, DamageNumbersRiseOverAFight) {
  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  player->health->isInvulnerable = true;
  // The first-run language and name, answered as a player would.
  for (UI_SelectLanguage* picker : world->FindObjectsOfType<UI_SelectLanguage>()) picker->SelectEn();
  for (UI_InsertPlayerName* entry : world->FindObjectsOfType<UI_InsertPlayerName>()) {
    entry->inputTextName->SetText("Rara");
    entry->SubmitPlayerName();
  }
  const Vec3 from = player->transform().position();
  std::vector<DinoBase*> wild;
  for (DinoBase* d : world->FindObjectsOfType<DinoBase>())
    if (d->IsEnemyTeam() && !d->isBoss) wild.push_back(d);
  ASSERT_GE(wild.size(), 3u);
  std::sort(wild.begin(), wild.end(), [&](DinoBase* a, DinoBase* b) {
    return Distance(a->transform().position(), from) < Distance(b->transform().position(), from);
  });
  wild.resize(3);
  // Three dinos in a fan before the player, held still for the picture.
  Vec3 ahead = player->transform().forward();
  ahead = glm::normalize(Vec3(ahead.x, 0, ahead.z));
  const Vec3 side(-ahead.z, 0, ahead.x);
  for (int i = 0; i < 3; ++i) {
    DinoBase* d = wild[static_cast<size_t>(i)];
    d->dinoAI->PauseAI();
    d->health->SetHealth(1000);
    d->dinoAI->agent->Warp(from + ahead * (7.0f + static_cast<float>(i % 2) * 2) +
                           side * (static_cast<float>(i - 1) * 3.5f));
    d->transform().SetRotation(LookRotation(side));
  }
  Step(2);
  // The fight: hits land one after another, then the middle dino falls.
  const int amounts[] = {12, 7, 25, 9, 14, 31, 8, 18, 22};
  for (size_t k = 0; k < std::size(amounts); ++k) {
    DamageClass hit;
    hit.amount = amounts[k];
    hit.damageSource = player->gameObject();
    ApplyDamageClass::Apply(hit, wild[k % 3]->health.get());
    Step(5);
  }
  Step(5);
  DamageClass blow;
  blow.amount = 40;
  blow.damageSource = player->gameObject();
  wild[1]->health->currentHealth = 40;
  ApplyDamageClass::Apply(blow, wild[1]->health.get());
  Step(5);
  EXPECT_GE(world->FindObjectsOfType<DamageNumber>().size(), 4u);
  EXPECT_EQ(world->FindObjectsOfType<ParticleBurst>().size(), 1u);
  window.showFrameStats = false;  // the debug readout would sit over the HUD
  Step(1);
  const std::string file = Out("damage_numbers.png");
  ASSERT_TRUE(window.SaveScreenshot(file, error)) << error;
  ExpectScene(file);
}

}  // namespace
