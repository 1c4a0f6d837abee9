// A newcomer's first session, played with the mouse alone from the launch of
// a fresh save: the first run (language, name), the ranch, the portal and
// its travel panel, the field, the lasso from the tool wheel and a catch,
// home again, the dino put in a pen through the pen panel, its gold made
// and claimed, a purchase in the shop, a quest claimed, a talk with an NPC
// and the settings switched to English; then the game again on the same
// save finds all of it. Every step is a press, a drag or a release at the
// screen position of a widget or of what the player looks at; walking is a
// drag of the on-screen stick, time passes by playing frames.
//
// The screen is DINO_NEWCOMER_SIZE ("1280x720" unless set). With a display
// the run is drawn, and with DINO_NEWCOMER_SHOTS set each step is saved as a
// picture in that folder (docs/newcomer/<size> holds the ones we look at:
// DINO_NEWCOMER_SHOTS=docs/newcomer/1280x720 xvfb-run -a -s "-screen 0
// 1280x720x24" build/dev/tests/scenario/newcomer_road_tests).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/data/ItemData.h"
#include "core/data/QuestDataSO.h"
#include "core/data/ShopItemDataSO.h"
#include "core/settings/SettingManager.h"
#include "creatures/DinoBase.h"
#include "economy/CurrencyManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "panels/UIButtonSceneDestination.h"
#include "panels/UIQuestTrackItem.h"
#include "panels/UIShopItem.h"
#include "player/ExplorationPortal.h"
#include "player/InventoryManager.h"
#include "player/LassoManager.h"
#include "player/PlayerDataManager.h"
#include "quests/QuestClass.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/scenario/PointerPlay.h"
#include "ui/cards/UIDinoCardStatus.h"

using namespace eng;
using namespace one_road;

namespace {

Vec2 ScreenSize() {
  int w = 1280, h = 720;
  if (const char* s = std::getenv("DINO_NEWCOMER_SIZE")) std::sscanf(s, "%dx%d", &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

std::filesystem::path ShotsDir() {
  const char* dir = std::getenv("DINO_NEWCOMER_SHOTS");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// What the player sees and does on this road, on top of the pointer.
struct Newcomer {
  Game& game;
  PointerPlay& s;

  UiDriver& ui() { return s.ui(); }
  World& world() { return game.world; }
  bool Visible(const std::string& name) { return ui().IsVisible(name); }

  // Where a widget is drawn on screen.
  UiRect ScreenRect(const std::string& name) {
    GameObject* go = ui().Find(name);
    auto* rect = go ? go->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->screenRect() : UiRect{};
  }

  // The name on the interact button, empty while it is hidden.
  std::string Target() { return Visible("Btn Interact") ? ui().Text("Btn Interact") : std::string(); }

  // Looks at a point of the world until the interact button names the
  // target, nudging the view up and down around the point.
  bool LookAt(Vec3 point, const std::string& name) {
    for (float lift : {0.0f, 0.4f, -0.4f, 0.8f, -0.8f}) {
      s.Face(point + Vec3(0, lift, 0), true);
      s.Frames(2);
      if (Target() == name) return true;
    }
    std::printf("looking at %s the button says '%s'\n", name.c_str(), Target().c_str());
    return false;
  }

  void Tap(const std::string& name) {
    std::string why;
    ASSERT_TRUE(s.Tap(name, &why)) << name << ": " << why;
  }
  void Tap(GameObject* w) {
    std::string why;
    ASSERT_TRUE(s.Tap(w, &why)) << (w ? w->name() : std::string("null")) << ": " << why;
  }
  void DismissPopUps() {
    for (int i = 0; i < 8 && Visible("Pop Up Reward"); ++i) Tap(ui().Find("Pop Up Reward/Box/Btn OK"));
  }

  // Walks through the waypoints; a villager in the way is walked around.
  bool Go(std::initializer_list<Vec3> path, float near = 0.8f) {
    for (Vec3 p : path) {
      bool there = false;
      for (int attempt = 0; attempt < 4 && !there; ++attempt) {
        there = s.WalkTo(p, near);
        if (!there) {
          const Transform& body = s.Player().transform();
          Vec3 side(-body.forward().z, 0, body.forward().x);
          s.WalkTo(body.position() + side * 1.5f, 0.3f, 1.5f);
        }
      }
      if (!there) {
        const Vec3 at = s.Player().transform().position();
        ADD_FAILURE() << "blocked at " << at.x << ", " << at.z << " on the way to " << p.x << ", " << p.z;
        return false;
      }
    }
    return true;
  }

  // The destination card the travel panel chose, as its highlight shows.
  GameObject* ChosenCard() {
    for (UIButtonSceneDestination* c : world().FindObjectsOfType<UIButtonSceneDestination>())
      if (c->highlight && c->highlight->activeInHierarchy()) return c->gameObject();
    return nullptr;
  }

  // Uses the target in sight through its button: looks at it until the
  // button names it, and taps the button until `opened` holds (a villager
  // walking across the view takes the button for a moment).
  bool UseTarget(Vec3 point, const std::string& name, const std::function<bool()>& opened, const char* shot = nullptr) {
    for (int attempt = 0; attempt < 6; ++attempt) {
      if (!LookAt(point, name)) {
        s.Seconds(1.0f);
        continue;
      }
      if (shot) s.Shot(shot);
      shot = nullptr;
      if (Target() != name) continue;
      Tap("Btn Interact");
      if (opened()) return true;
    }
    ADD_FAILURE() << name << " did not answer its button";
    return false;
  }

  // Through the portal in sight: its button, its travel panel and the
  // chosen card's travel button.
  void TravelFromPortal(const char* shotPortal, const char* shotPanel) {
    auto* portal = world().FindObjectOfType<ExplorationPortal>();
    ASSERT_NE(portal, nullptr);
    const Vec3 at = portal->transform().position();
    ASSERT_TRUE(Go({at}, 2.4f)) << "the portal is out of reach";
    ASSERT_TRUE(UseTarget(
        at + Vec3(0, 1, 0), "Portal", [&] { return Visible("Travel Panel"); }, shotPortal));
    s.Shot(shotPanel);
    GameObject* card = ChosenCard();
    ASSERT_NE(card, nullptr) << "the travel panel opens with a destination chosen";
    Tap(card->transform().Find("cardGo")->gameObject());
  }
};

// Seeded draws, except that a lucky frame draws only zeros: a roll against
// any chance succeeds.
struct Luck : RandomSource {
  explicit Luck(std::uint32_t seed) : seeded(seed) {}
  double NextUnit() override { return lucky ? 0.0 : seeded.NextUnit(); }
  SeededRandomSource seeded;
  bool lucky = false;
};

// Goes through the current inventory instance, so it serves both the first game and the restarted
// one.
int Meat() { return InventoryManager::Instance->GetItemAmount(AssetDatabase::Get().Find<ItemData>("meat")); }

TEST(Newcomer, PlaysTheWholeLoopFromTheScreen) {
  const Vec2 size = ScreenSize();
  const bool windowed = HasDisplay();
  const auto dir = FreshDir("dino_newcomer");
  const auto shots = ShotsDir();
  auto luck = std::make_shared<Luck>(20240611);
  std::string ownId;
  int gold = 0, meat = 0, pictures = 0;
  {
    Game game(dir, /*firstRun=*/true);
    Random::SetSource(luck);  // the world seeds its own when it is made
    PointerPlay s(game, size, windowed, shots);
    ASSERT_EQ(s.windowed(), windowed) << s.openError();
    Newcomer n{game, s};
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game.Run(1.5f);

    // The first run: a language, then a name.
    ASSERT_TRUE(n.Visible("Select Language"));
    s.Shot("language");
    n.Tap("btnIndonesia");
    ASSERT_TRUE(n.Visible("Insert Player Name"));
    ASSERT_TRUE(s.TapField(s.ui().Find("nameField")));
    s.TypeText("Nia");
    s.Shot("name");
    n.Tap("btnSubmit");
    EXPECT_EQ(PlayerDataManager::instance->playerName, "Nia");
    s.Shot("ranch");

    // The portal across the yard, its travel panel, and out to the forest:
    // with no dino yet the companion picker says so.
    n.TravelFromPortal("portal", "travel");
    ASSERT_TRUE(n.Visible("Companion Picker"));
    EXPECT_TRUE(n.Visible("companionEmpty"));
    s.Shot("companion");
    n.Tap("companionGo");
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == kExploration; }, 10));
    game.Run(2.0f);
    s.Shot("field");

    // The lasso from the tool wheel.
    n.Tap("Btn Tools");
    ASSERT_TRUE(n.Visible("Btn Lasso"));
    s.Shot("tool_wheel");
    n.Tap("Btn Lasso");
    LassoManager* lasso = s.Player().GetComponentInChildren<LassoManager>();
    ASSERT_NE(lasso, nullptr);
    ASSERT_TRUE(lasso->isActiveAndEnabled()) << "the lasso is in hand";

    // A catch: walk up to the nearest wild dino, turn the crosshair onto it,
    // hold the lasso's button until the lasso has it, and let go.
    PlayerDinoManager* owned = PlayerDinoManager::instance.get();
    const size_t before = owned->dinos.size();
    bool aimedShot = false;
    for (int attempt = 0; attempt < 12 && owned->dinos.size() == before; ++attempt) {
      ASSERT_TRUE(game.RunUntil([&] { return lasso->IsLassoReadyToUse(); }, 10));
      DinoBase* dino = NearestWildDino(game.world, s.Player().transform().position());
      ASSERT_NE(dino, nullptr);
      Handle<DinoBase> held = dino;
      auto body = [&] { return held ? held->dinoCollider->bounds().center : Vec3(0); };
      s.WalkTo(body, 4.5f, 20);
      if (!held) continue;
      s.Face(body(), true);
      const Vec2 button = s.CenterOf(s.ui().Find("Btn Capture"));
      s.MoveTo(button, 4);
      s.Press(button);
      bool aimed = false;
      for (int i = 0; i < 36 && held && !aimed; ++i) {
        s.Frames();
        aimed = n.Visible("Capture Chance");
      }
      if (aimed && !aimedShot) {
        s.Shot("aim");
        aimedShot = true;
      }
      // The throw's roll is made in the frame of the release; the chance
      // itself is the lasso's own tests' business.
      luck->lucky = aimed;
      s.Release(button);
      s.Frames();
      luck->lucky = false;
      if (aimed) game.Run(3.4f);
    }
    ASSERT_EQ(owned->dinos.size(), before + 1) << "no throw caught a dino";
    ownId = owned->dinos.back()->dinoOwnID;
    s.Shot("caught");
    game.Run(3.5f);  // the catch's quest and achievement writes go out
    s.LookLevel();

    // The slingshot's charge bar keeps clear of the compass.
    n.Tap("Btn Tools");
    n.Tap("Btn Slingshot");
    ASSERT_TRUE(n.Visible("Power Bar"));
    EXPECT_TRUE(n.ScreenRect("Power Bar").Intersect(n.ScreenRect("Compass")).empty());
    s.Shot("slingshot");

    // Home through the forest's portal.
    n.TravelFromPortal("portal_home", "travel_home");
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game.Run(2.0f);
    s.Shot("home");

    // The first pen: walk up to its front fence, look at it, and put the
    // dino in through the pen panel's dino tab.
    ShelterEntity* pen = nullptr;
    for (ShelterEntity* e : game.world.FindObjectsOfType<ShelterEntity>())
      if (e->shelterIndexData && e->shelterIndexData->id == "shop_pen_1") pen = e;
    ASSERT_NE(pen, nullptr);
    // Two metres off the middle of the front fence: villagers come to watch
    // the dinos from a spot in front of the middle.
    const Vec3 fence = pen->transform().position() + Vec3(2, 1.3f, 4.0f);
    ASSERT_TRUE(n.Go({{-2, 0, 4}, fence + Vec3(0, -1.3f, 2.6f)}));
    // Walking up to the pen and looking straight at it, with the eyes level,
    // finds it (a villager passing by may take the view for a moment).
    s.Face(fence);
    s.LookLevel();
    EXPECT_TRUE(game.RunUntil([&] { return n.Target() == "Kandang"; }, 15)) << "the button says " << n.Target();
    ASSERT_TRUE(n.UseTarget(
        fence, "Kandang", [&] { return n.Visible("Kandang Panel"); }, "pen_target"));
    s.Shot("pen_panel");
    n.Tap("Btn Dinos");
    GameObject* freeDinos = s.ui().Find("Kandang Panel/Box/Select Dino/Free Dinos/Content");
    ASSERT_NE(freeDinos, nullptr);
    ASSERT_EQ(freeDinos->transform().childCount(), 1) << "the caught dino waits to go in";
    GameObject* card = freeDinos->transform().GetChild(0)->gameObject();
    s.Shot("pen_dinos");
    n.Tap(card);
    EXPECT_TRUE(ShelterEntityManager::instance->CheckIfThisDinoIsInShelter(ownId));
    s.Shot("pen_dino_in");
    // Taken out by its row's button and put in again.
    n.Tap("Kandang Panel/Box/Select Dino/Kept Dinos/Content/Pen Dino Row/Btn Remove");
    EXPECT_FALSE(ShelterEntityManager::instance->CheckIfThisDinoIsInShelter(ownId));
    ASSERT_EQ(freeDinos->transform().childCount(), 1) << "the dino is free again";
    n.Tap(freeDinos->transform().GetChild(0)->gameObject());
    EXPECT_TRUE(ShelterEntityManager::instance->CheckIfThisDinoIsInShelter(ownId));
    n.Tap("Kandang Panel/Box/Btn Close");

    // The pen makes gold while the player waits; the production tab claims it.
    game.Run(20.0f);
    CurrencyManager* wallet = CurrencyManager::instance.get();
    const int beforeClaim = wallet->currentGold;
    // Villagers come by to watch and may push the player aside: back to the fence.
    ASSERT_TRUE(n.Go({fence + Vec3(0, -1.3f, 2.6f)}));
    ASSERT_TRUE(n.UseTarget(fence, "Kandang", [&] { return n.Visible("Kandang Panel"); }));
    s.Shot("pen_gold");
    n.Tap("Btn Claim");
    EXPECT_GT(wallet->currentGold, beforeClaim) << "the claim pays out";
    n.DismissPopUps();
    s.Shot("pen_claimed");
    n.Tap("Kandang Panel/Box/Btn Close");

    // A pack of meat from the shop, found by dragging its list along.
    meat = Meat();
    n.Tap("Btn Shop");
    ASSERT_TRUE(n.Visible("Shop"));
    UIShopItem* pack = nullptr;
    for (UIShopItem* c : game.world.FindObjectsOfType<UIShopItem>())
      if (c->shopItemSO && c->shopItemSO->id == "shop_meat_pack") pack = c;
    ASSERT_NE(pack, nullptr);
    GameObject* price = pack->btnCostGold->gameObject();
    GameObject* list = s.ui().Find("Shop/Box/Scroll View");
    const Vec2 view = s.CenterOf(list);
    for (int i = 0; i < 8 && !s.ui().IsVisible(price); ++i) {
      const bool right = s.CenterOf(price).x > view.x;
      s.Drag(view + Vec2(right ? 250.0f : -250.0f, 0), view + Vec2(right ? -250.0f : 250.0f, 0));
      s.Frames(10);
    }
    s.Shot("shop");
    const int beforeShop = wallet->currentGold;
    n.Tap(price);
    s.Shot("shop_confirm");
    n.Tap("Confirm Buy/Box/Btn Buy");
    s.Shot("shop_bought");
    n.DismissPopUps();
    EXPECT_EQ(Meat(), meat + 10);
    EXPECT_EQ(wallet->currentGold, beforeShop - 40);
    n.Tap("Shop/Box/Btn Close");

    // The catch finished the first capture quest: claimed from the quest list.
    n.Tap("Btn Quests");
    n.Tap("tabSide");
    UIQuestTrackItem* capture = nullptr;
    for (UIQuestTrackItem* c : game.world.FindObjectsOfType<UIQuestTrackItem>())
      if (c->quest && c->quest->questID == "side_captureFirstDino") capture = c;
    ASSERT_NE(capture, nullptr);
    s.Shot("quests");
    const int beforeQuest = wallet->currentGold;
    n.Tap(capture->btnClaim.get());
    EXPECT_EQ(wallet->currentGold, beforeQuest + 100);
    n.DismissPopUps();
    n.Tap("questsClose");

    // A talk with Bu Kades: walk up to her, look at her, and tap through the
    // lines and the first choice of each question.
    ASSERT_TRUE(n.Go({{-10, 0, 1.5f}, {-4, 0, 3}}));
    GameObject* kades = nullptr;
    for (auto& o : game.world.objects())
      if (o->IsAlive() && o->name() == "Bu Kades" && !o->GetComponent<RectTransform>()) kades = o.get();
    ASSERT_NE(kades, nullptr);
    const Vec3 her = kades->transform().position();
    ASSERT_TRUE(s.WalkTo(her, 2.0f)) << "Bu Kades is out of reach";
    ASSERT_TRUE(n.UseTarget(
        her + Vec3(0, 1.2f, 0), "Bu Kades", [&] { return n.Visible("Subtitles"); }, "npc"));
    s.Shot("talk");
    EXPECT_FALSE(n.Visible("Btn Shop")) << "the scene's buttons go with the HUD during a talk";
    bool choseShot = false;
    for (int i = 0; i < 40 && (n.Visible("Subtitles") || n.Visible("Choice 0")); ++i) {
      if (n.Visible("Choice 0")) {
        if (!choseShot) {
          s.Shot("talk_choice");
          // The choices leave the speaker's face and the marker over her head in sight.
          for (float height : {1.6f, 2.35f}) {
            Vec2 at;
            if (!game.world.Service<UiSystem>().Project(her + Vec3(0, height, 0), at)) continue;
            for (int c = 0; n.Visible("Choice " + std::to_string(c)); ++c)
              EXPECT_FALSE(n.ScreenRect("Choice " + std::to_string(c)).Contains(at))
                  << "choice " << c << " at " << height;
          }
        }
        choseShot = true;
        n.Tap("Choice 0");
      } else {
        n.Tap("Subtitles");
      }
      s.Frames(3);
    }
    EXPECT_FALSE(n.Visible("Subtitles")) << "the talk came to its end";
    s.Seconds(1.0f);
    s.Shot("after_talk");
    n.DismissPopUps();

    // The settings, switched to English.
    n.Tap("Btn Settings");
    n.Tap("toggleEn");
    EXPECT_EQ(SettingManager::instance->localeSelected, "en");
    s.Shot("settings_english");
    n.Tap("settingsClose");
    gold = wallet->currentGold;
    game.Run(3.5f);  // the last writes wait out their windows
    pictures = s.shotsTaken();
  }

  // The game again on the same save finds all of it.
  Game again(dir, /*firstRun=*/true);
  PointerPlay s(again, size, windowed, shots, pictures);
  ASSERT_TRUE(again.RunUntil([&] { return again.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  again.Run(2.0f);
  s.Shot("restart");
  EXPECT_EQ(s.ui().Find("Select Language"), nullptr) << "the first run is over";
  EXPECT_EQ(s.ui().Find("Insert Player Name"), nullptr);
  EXPECT_EQ(PlayerDataManager::instance->playerName, "Nia");
  EXPECT_EQ(SettingManager::instance->localeSelected, "en");
  EXPECT_NE(PlayerDinoManager::instance->GetDinoStatus(ownId), nullptr);
  EXPECT_TRUE(ShelterEntityManager::instance->CheckIfThisDinoIsInShelter(ownId));
  EXPECT_EQ(CurrencyManager::instance->currentGold, gold);
  EXPECT_EQ(Meat(), meat + 10);
  const auto* captureQuest = AssetDatabase::Get().Find<QuestDataSO>("side_captureFirstDino");
  EXPECT_TRUE(QuestClass::GetQuestActiveStatus(captureQuest) == nullptr ||
              QuestClass::GetQuestActiveStatus(captureQuest)->isClaimed);
  std::filesystem::remove_all(dir);
  Random::InitState(12345);
}

}  // namespace
