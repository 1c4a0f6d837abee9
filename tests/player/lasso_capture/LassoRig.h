/*
 * Wires a complete lasso throw inside one world and keeps pointers to its parts, so that a test
 * can drive it and read the outcome. A press enters through the first-person controller, reaches
 * the lasso by way of the HUD's shot button, and a later release throws at the dino that an aiming
 * frame has found. Assets and the store come first, then the managers, the player and the HUD,
 * because each stage uses what the earlier ones built. The random source is shared by the whole
 * process: the constructor installs the scripted one and the destructor replaces it.
 */
#pragma once
// A player with the lasso, its HUD and the managers a throw reaches, built
// in code, and wild dinos to aim at. Frames are a fixed 1/60 s; the throw's
// roll comes from a scripted random source.
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/DinoDataSO.h"
#include "core/data/SkinKinds.h"
#include "core/data/ToolLevelTables.h"
#include "core/notifications/NotificationManager.h"
#include "core/save/SaveKeys.h"
#include "core/save/SaveManager.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoBase.h"
#include "creatures/HealthClass.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "player/LassoManager.h"
#include "player/LassoTieRope.h"
#include "player/PlayerCaptureDino.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerManager.h"
#include "player/UICaptureDino.h"
#include "player/UICapturingChance.h"
#include "ranch/PlayerDinoManager.h"

namespace lasso_test {

using namespace eng;

constexpr float kDt = 1.0f / 60.0f;

// The process id keeps parallel runs apart and the counter keeps the rigs of one run apart.
// Removing the directory first clears leftovers from an earlier process that had the same id.
inline std::filesystem::path FreshDir() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("dino_lasso_test_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The database takes ownership, so the raw pointer is fetched before the move empties asset. Only
// the id is set at registration; callers fill in the other fields through the returned pointer.
template <class T>
T* AddAsset(const std::string& id) {
  auto asset = std::make_unique<T>();
  asset->id = id;
  T* raw = asset.get();
  AssetDatabase::Get().Add(std::move(asset));
  return raw;
}

struct LassoRig {
  std::filesystem::path dir = FreshDir();
  // Declared before world, so the log is already captured while the world is built and outlives it
  // on destruction.
  LogCapture log;
  World world;
  // Shared with Random, so a test can push rolls after the rig is built. Against a chance of
  // 0.1667, a roll of 0.1 captures and 0.9 lets the dino escape.
  std::shared_ptr<ScriptedRandomSource> rolls = std::make_shared<ScriptedRandomSource>(std::deque<double>{}, 0.0);

  DinoDataSO* raptor = nullptr;
  SkinDataSO_Lasso* goldLasso = nullptr;
  SkinDataSO_Slingshot* redSlingshot = nullptr;
  LassoDataSO* lassoTable = nullptr;

  SaveManager* save = nullptr;
  PlayerDataManager* data = nullptr;
  PlayerDinoManager* owned = nullptr;
  NotificationManager* toasts = nullptr;
  PlayerManager* player = nullptr;
  FirstPersonController* fpc = nullptr;
  GameObject* camera = nullptr;
  GameObject* hand = nullptr;
  // A handle and not a plain pointer, because the equipped skin's model replaces this object and
  // tests then ask whether it is still alive.
  Handle<GameObject> defaultModel;
  LassoManager* lasso = nullptr;
  PlayerCaptureDino* capture = nullptr;
  LassoTieRope* rope = nullptr;
  LineRenderer* line = nullptr;
  UICaptureDino* hud = nullptr;
  UICapturingChance* chance = nullptr;
  Button* button = nullptr;
  CanvasGroup* buttonGroup = nullptr;
  Label* cooldownText = nullptr;
  Image* healthBar = nullptr;
  Label* healthText = nullptr;
  Image* chanceBar = nullptr;
  Label* chancePercent = nullptr;
  Label* chanceName = nullptr;

  explicit LassoRig(float cooldown = 5.0f, int durability = 10) {
    // Installed before anything is built, so that no draw during set-up comes from another source.
    Random::SetSource(rolls);
    raptor = AddAsset<DinoDataSO>("raptor");
    raptor->dinoID = "raptor";
    raptor->dinoName = "Raptor";
    // With strength 0.5 a dino at 90 of 90 has a chance of 0.5 / 3 = 0.1667, and at 45 of 90 it
    // rises to 0.3333.
    raptor->baseHP = 90;
    raptor->baseHunger = 100;
    goldLasso = AddAsset<SkinDataSO_Lasso>("lasso_gold");
    goldLasso->skinID = "lasso_gold";
    goldLasso->capturePercentageBonus = 0.1f;
    redSlingshot = AddAsset<SkinDataSO_Slingshot>("slingshot_red");
    redSlingshot->skinID = "slingshot_red";
    lassoTable = AddAsset<LassoDataSO>("lasso_levels");
    // Each entry holds a level's base strength and its full durability. Level 0 with the gold skin
    // gives 0.4 + 0.1 = 0.5, and level 1 gives 0.7. The default durability of 10 out of 20 shows
    // as a half-full bar.
    lassoTable->statEachLevel = {{0.4f, 20}, {0.6f, 30}};
    lassoTable->levelUpCost = {Cost{}};

    // The store is opened before the first manager exists, so whatever a manager loads or saves
    // goes to this rig's own database.
    world.Service<SaveStore>().Open(dir / "save.db");
    save = world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    owned = world.CreateGameObject("PlayerDinoManager")->AddComponent<PlayerDinoManager>();
    toasts = world.CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();

    world.BeginConstruction();
    data = world.CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
    data->lassoData = AssetRef<LassoDataSO>(lassoTable);
    data->lassoCurrentHealth = durability;
    // Tests reach the lasso skin by index 0, so the order matters. Both skins can be equipped at
    // once because they belong to different tools.
    data->playerSkins = {Owned(goldLasso, true), Owned(redSlingshot, true)};
    world.EndConstruction();

    BuildPlayer(cooldown);
    BuildHud();
    // The lasso is the selected tool: the fire button is its capture button.
    fpc->SetShotButton(hud->GetShotButton());
    // The lasso applies its level and skin on this frame, so a finished rig already has strength
    // 0.5 and no default model.
    world.Step(kDt);  // first frame: every Start runs
  }
  ~LassoRig() {
    // Later tests in the same process must not draw from this rig's script.
    Random::SetSource(std::make_shared<SeededRandomSource>());
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, which inside a destructor
    // would end the process.
    std::filesystem::remove_all(dir, ec);
  }

  static SkinOwned Owned(const SkinDataSO* skin, bool equipped) {
    SkinOwned r;
    r.skinData = AssetRef<SkinDataSO>(skin);
    r.skinID = skin->id;
    r.isOwned = true;
    r.isEquiped = equipped;
    r.amount = 1;
    return r;
  }

  // Camera and lasso hang under the player, and the hand and the rope under the camera, so turning
  // the camera carries both along.
  void BuildPlayer(float cooldown) {
    world.BeginConstruction();
    GameObject* root = world.CreateGameObject("Player");
    fpc = root->AddComponent<FirstPersonController>();
    player = root->AddComponent<PlayerManager>();
    capture = root->AddComponent<PlayerCaptureDino>();
    camera = world.CreateGameObject("Camera", root);
    camera->transform().SetLocalPosition({0, 1.0f, 0});
    hand = world.CreateGameObject("Hand", camera);
    hand->transform().SetLocalPosition({0.3f, -0.3f, -0.5f});

    GameObject* lassoObj = world.CreateGameObject("Lasso", root);
    lasso = lassoObj->AddComponent<LassoManager>();
    lasso->playerCamera = camera;
    lasso->lassoCooldown = cooldown;
    // Long enough for a dino at 6 m, too short for one at 20 m.
    lasso->raycastDistance = 15;
    lasso->skinModelParent = world.CreateGameObject("Skin Model Parent", lassoObj);
    defaultModel = world.CreateGameObject("Default Lasso Model", lasso->skinModelParent.get());
    lasso->playerCaptureDino = capture;

    GameObject* ropeObj = world.CreateGameObject("Lasso Rope", camera);
    line = ropeObj->AddComponent<LineRenderer>();
    rope = ropeObj->AddComponent<LassoTieRope>();
    rope->hand = hand;
    // The rope stays hidden until a throw switches it on; it goes off again when the dino is
    // caught.
    ropeObj->SetActive(false);
    capture->lassoRopeThrown = rope;
    world.EndConstruction();
  }

  template <class T>
  T* UiChild(GameObject* parent, const std::string& name, Vec2 size = {100, 40}) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->AddComponent<RectTransform>()->sizeDelta = size;
    return go->AddComponent<T>();
  }

  void BuildHud() {
    world.BeginConstruction();
    GameObject* canvasObj = world.CreateGameObject("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>();
    GameObject* hudObj = world.CreateGameObject("Lasso HUD", canvasObj);
    hudObj->AddComponent<RectTransform>()->sizeDelta = {400, 300};
    hud = hudObj->AddComponent<UICaptureDino>();
    button = UiChild<Image>(hudObj, "Btn Capture", {120, 120})->gameObject()->AddComponent<Button>();
    button->GetComponent<RectTransform>()->anchoredPosition = {0, -100};  // clear of the labels
    // The group is not handed to the HUD below. It sits on the button's own object, and during a
    // cooldown its blocksRaycasts is off.
    buttonGroup = button->gameObject()->AddComponent<CanvasGroup>();
    cooldownText = UiChild<Label>(hudObj, "Cooldown");
    healthBar = UiChild<Image>(hudObj, "Lasso Health");
    healthText = UiChild<Label>(hudObj, "Lasso Health Text");
    chance = UiChild<RectTransform>(hudObj, "Chance Panel")->gameObject()->AddComponent<UICapturingChance>();
    chanceBar = UiChild<Image>(chance->gameObject(), "Chance Bar");
    chancePercent = UiChild<Label>(chance->gameObject(), "Chance Percent");
    chanceName = UiChild<Label>(chance->gameObject(), "Dino Name");
    chance->captureChanceRateBar = chanceBar;
    chance->textCaptureChancePercent = chancePercent;
    chance->textDinoCapturingName = chanceName;
    // Hidden until the aim finds a dino, and hidden again when the aim leaves it.
    chance->gameObject()->SetActive(false);
    hud->lassoManager = lasso;
    hud->uICapturingChance = chance;
    hud->btnCapture = button;
    hud->textCooldownDuration = cooldownText;
    hud->uiLassoHealth = healthBar;
    hud->textLassoHealth = healthText;
    // The lasso and the HUD point at each other, which is why the player has to be built first and
    // this half of the link is closed here.
    lasso->uICaptureDino = hud;
    lasso->uICapturingChance = chance;
    world.EndConstruction();
  }

  // A wild (or, with playersTeam, a companion) dino `distance` metres in
  // front of the camera, facing it unless turned.
  DinoBase* MakeDino(float distance, bool playersTeam = false, float yawDegrees = 0) {
    world.BeginConstruction();
    GameObject* go = world.CreateGameObject("Raptor");
    // The camera looks along -z from height 1, so the dino stands straight ahead at eye level.
    go->transform().SetPosition({0, 1.0f, -distance});
    go->transform().SetEulerAngles({0, yawDegrees, 0});
    auto* box = go->AddComponent<BoxCollider>();
    // The long side runs along the dino's own z, so a yaw of 90 turns it across the ray.
    box->size = {1.0f, 1.2f, 2.0f};
    go->AddComponent<HealthClass>();
    go->AddComponent<DinoAI>();
    DinoBase* dino = go->AddComponent<DinoBase>();
    world.EndConstruction();
    // Stats come last, once the health component is in place: they set the dino's side and its
    // health of 90.
    dino->SetStats(raptor, playersTeam);
    return dino;
  }

  void Step(int frames = 1) { world.RunFrames(frames, kDt); }
  // Frames covering `seconds` of game time.
  void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

  void Press() { fpc->PressShot(); }
  void Release() { fpc->ReleaseShot(); }
  // Holds the capture button for a frame (the aim runs) and lets go.
  void Throw() {
    Press();
    // Without this frame no target is found, and the release would throw nothing.
    Step();
    // The throw starts inside this call: durability has dropped and the cooldown is running before
    // the next frame.
    Release();
  }
};

}  // namespace lasso_test
