// Settings, localization and sound effects.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/save/SaveKeys.h"
#include "core/save/SaveManager.h"
#include "core/settings/LoadLocalize.h"
#include "core/settings/LocalizationManager.h"
#include "core/settings/SettingManager.h"
#include "core/settings/SfxManager.h"
#include "engine/audio/SfxTrack.h"
#include "engine/i18n/Localization.h"
#include "engine/quality/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SaveStore.h"

using namespace eng;

namespace {

// Covers the language, camera and quality settings and the sound effects, on a world backed by a
// store file of its own. The fixture keeps one file per test while NewRun replaces the world,
// which acts as a restart of the game. EnterScene adds a settings manager with known defaults and
// this player, then runs the frame in which the settings are applied. Tests read the outcome from
// the engine services, the stored keys and the camera values the player records. Pointers from
// EnterScene, and loc, are good only until their world is replaced.
struct PlayerStandIn : Component, CameraLookTarget {
  std::vector<float> looks;
  void SetCameraLook(float percent) override { looks.push_back(percent); }
};

struct Settings : ::testing::Test {
  std::filesystem::path file;
  std::unique_ptr<World> world;
  LogCapture log;
  LocalizationManager* loc = nullptr;

  // The process id and a counter make the file name unique to this test, and any leftover is
  // removed so that the first run finds nothing stored.
  Settings() {
    static int n = 0;
    file = std::filesystem::temp_directory_path() /
           ("dino_settings_" + std::to_string(::getpid()) + "_" + std::to_string(++n) + ".db");
    std::filesystem::remove(file);
    NewRun();
  }
  // The world goes first, because its store has the file open.
  ~Settings() override {
    world.reset();
    std::filesystem::remove(file);
  }
  void NewRun() {
    // Dropped explicitly: assigning the new world directly would build it while the old one still
    // existed and had the file open.
    world.reset();
    world = std::make_unique<World>();
    world->Service<SaveStore>().Open(file);
    auto& tables = world->Service<Localization>();
    tables.AddTable("en", "UI", {{"hello", "Hello"}});
    tables.AddTable("id", "UI", {{"hello", "Halo"}});
    world->CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    loc = world->CreateGameObject("Localization")->AddComponent<LocalizationManager>();
  }
  SaveStore& store() { return world->Service<SaveStore>(); }
  // A playable scene starting: its settings manager and player.
  std::pair<SettingManager*, PlayerStandIn*> EnterScene() {
    if (GameObject* old = world->Find("Settings")) world->Destroy(old);  // the previous scene's
    GameObject* go = world->CreateGameObject("Settings");
    auto* player = go->AddComponent<PlayerStandIn>();
    auto* settings = go->AddComponent<SettingManager>();
    // The defaults are set before the step because the manager uses them in its first frame: a
    // stored setting wins, and where none is stored the default is applied and saved.
    settings->defaultLocalSet = "en";
    settings->defaultCameraSensitifity = 0.4f;
    settings->defaultQualitySet = 2;
    world->Step(0.02f);
    return {settings, player};
  }
};

TEST_F(Settings, FirstRunAppliesAndWritesTheDefaults) {
  auto [settings, player] = EnterScene();
  EXPECT_EQ(world->Service<Localization>().CurrentLocale(), "en");
  EXPECT_EQ(loc->currentLocale, "en");
  EXPECT_EQ(player->looks, std::vector<float>{0.4f});
  // The default choice 2 stands for engine level 4.
  EXPECT_EQ(QualitySettings::Of(*world).level(), 4);
  EXPECT_EQ(store().Load<std::string>(SaveKeys::kLocale), "en");
  EXPECT_FLOAT_EQ(store().Load<float>(SaveKeys::kCameraSensitivity), 0.4f);
  EXPECT_EQ(store().Load<int>(SaveKeys::kQuality), 2);
}

TEST_F(Settings, StoredSettingsAreAppliedInEverySceneAndChangesAreSaved) {
  {
    auto [settings, player] = EnterScene();
    std::vector<std::string> locales;
    // Subscribed after the scene has started, so the list holds the change to "id" and not the
    // default applied at the start.
    settings->OnLocaleSet.Subscribe([&](const std::string& l) { locales.push_back(l); });
    settings->SetLanguage("id");
    settings->SetCameraSensitifity(0.9f);
    settings->SetGraphicQuality(0);
    EXPECT_EQ(locales, std::vector<std::string>{"id"});
    EXPECT_EQ(world->Service<Localization>().Get("UI", "hello"), "Halo");
  }
  NewRun();
  // Choices 0 to 2 do not map to level 5, so the 0 expected below has to come from the stored
  // choice.
  QualitySettings::Of(*world).SetLevel(5);
  auto [settings, player] = EnterScene();
  EXPECT_EQ(settings->localeSelected, "id");
  EXPECT_EQ(world->Service<Localization>().CurrentLocale(), "id");
  EXPECT_EQ(player->looks, std::vector<float>{0.9f});
  EXPECT_EQ(QualitySettings::Of(*world).level(), 0);
  // The next scene's copy takes over and applies them again.
  auto [next, nextPlayer] = EnterScene();
  EXPECT_EQ(SettingManager::instance.get(), next);
  EXPECT_EQ(nextPlayer->looks, std::vector<float>{0.9f});
}

TEST_F(Settings, QualityChoicesMapToEngineLevelsAndOthersChangeNoLevel) {
  auto [settings, player] = EnterScene();
  std::vector<int> announced;
  settings->OnQualitySet.Subscribe([&](int q) { announced.push_back(q); });
  for (auto [choice, level] : {std::pair{0, 0}, {1, 2}, {2, 4}}) {
    settings->SetGraphicQuality(choice);
    EXPECT_EQ(QualitySettings::Of(*world).level(), level);
  }
  // A choice outside 0 to 2 is remembered, saved and announced, but the engine stays at level 4,
  // set by the choice before it.
  settings->SetGraphicQuality(3);
  EXPECT_EQ(QualitySettings::Of(*world).level(), 4);
  EXPECT_EQ(settings->qualitySet, 3);
  EXPECT_EQ(store().Load<int>(SaveKeys::kQuality), 3);
  EXPECT_EQ(announced, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Settings, AStoredLocaleThatIsNotAGameLocaleKeepsTheCurrentOne) {
  store().Save(SaveKeys::kLocale, std::string("fr"));
  // SetLocale saves as it applies, so the store holds "id" from here and "fr" comes in through the
  // Load call below.
  loc->SetLocale("id");
  loc->Load("fr");  // the save manager's locale step
  EXPECT_EQ(loc->currentLocale, "id");
  EXPECT_EQ(world->Service<Localization>().CurrentLocale(), "id");
  auto [settings, player] = EnterScene();
  EXPECT_EQ(settings->localeSelected, "id");
  EXPECT_EQ(store().Load<std::string>(SaveKeys::kLocale), "id");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "UNKNOWN LOCALE 'fr'"));
  // A setting stored as the wrong type falls back to its default.
  store().Save(SaveKeys::kCameraSensitivity, std::string("fast"));
  auto [again, againPlayer] = EnterScene();
  EXPECT_EQ(againPlayer->looks, std::vector<float>{0.4f});
}

TEST_F(Settings, LocalizationManagerStartsOnItsDefaultAndSavesEveryChange) {
  NewRun();
  world.reset();
  // Rebuilt by hand instead of through NewRun, which would add a LocalizationManager that is
  // already awake. From here m takes the place of loc, which went with the old world.
  world = std::make_unique<World>();
  world->Service<SaveStore>().Open(file);
  world->Service<Localization>().AddTable("en", "UI", {{"hello", "Hello"}});
  world->Service<Localization>().AddTable("id", "UI", {{"hello", "Halo"}});
  world->CreateGameObject("SaveManager")->AddComponent<SaveManager>();
  GameObject* go = world->CreateGameObject("Localization");
  // The inactive object holds back the component's start, so the fields below are in place when
  // SetActive(true) wakes it. On an active object the default locale would be set too late.
  go->SetActive(false);
  auto* m = go->AddComponent<LocalizationManager>();
  m->defaultLocale = LOCALE_DEFAULT::ID;
  m->currentLocale = "en";  // authored; kept until a locale is set
  go->SetActive(true);
  // Waking applies the default to the engine without a frame, while the manager's own field keeps
  // its authored "en". The two can differ until SetLocale is called.
  EXPECT_EQ(world->Service<Localization>().CurrentLocale(), "id");
  EXPECT_EQ(m->currentLocale, "en");
  m->SetLocale("en");
  EXPECT_EQ(store().Load<std::string>(SaveKeys::kLocale), "en");
  EXPECT_EQ(LoadLocalize::LoadString(LocalizedString("UI", "hello"), "x"), "Hello");
  // A missing entry and an empty reference both give the fallback passed as the second argument.
  EXPECT_EQ(LoadLocalize::LoadString(LocalizedString("UI", "nope"), "x"), "x");
  EXPECT_EQ(LoadLocalize::LoadString(LocalizedString(), "x"), "x");
}

TEST_F(Settings, SoundEffectsPlayOnceAs2DWithTheGeneralClickAsFallback) {
  // Each clip is 800 silent mono samples at 8000 Hz, a tenth of a second.
  auto click = std::make_shared<AudioClip>("click", 8000, 1, std::vector<std::int16_t>(800, 0));
  auto eat = std::make_shared<AudioClip>("eat", 8000, 1, std::vector<std::int16_t>(800, 0));
  auto special = std::make_shared<AudioClip>("special", 8000, 1, std::vector<std::int16_t>(800, 0));
  GameObject* go = world->CreateGameObject("Sfx");
  // Off the origin, so the position checked below has to come from this object, even though the
  // sound is not spatial.
  go->transform().SetPosition(Vec3(3, 0, 0));
  auto* sfx = go->AddComponent<SfxManager>();
  sfx->generalButtonSFX = click;
  sfx->playerEatSfx = eat;
  // A button without a clip of its own passes null and gets generalButtonSFX.
  sfx->PlayButtonSFX(nullptr);
  sfx->PlayButtonSFX(special);
  sfx->PlaySfxPlayerEat();
  // The null device keeps a list of what was played, so the checks can read clips and parameters
  // back. The pointer is tested before use, and the length before the list is indexed.
  auto* device = SfxTrack::Of(*world).nullDevice();
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->played().size(), 3u);
  EXPECT_EQ(device->played()[0].clip, "click");
  EXPECT_EQ(device->played()[1].clip, "special");
  EXPECT_EQ(device->played()[2].clip, "eat");
  const SoundParams& p = device->played()[2].params;
  EXPECT_FLOAT_EQ(p.volume, 1);
  EXPECT_FLOAT_EQ(p.pitch, 1);
  EXPECT_EQ(p.priority, 128);
  EXPECT_FALSE(p.loop);
  EXPECT_FALSE(p.spatial);
  EXPECT_EQ(p.position, Vec3(3, 0, 0));
  // The source is left holding the last clip played.
  EXPECT_EQ(sfx->audioSource.clip, "eat");
}

}  // namespace
