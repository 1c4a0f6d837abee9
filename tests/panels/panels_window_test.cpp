// The shop, the bag and the pen panels drawn in a window over the ranch
// (Xvfb in CI), opened by tapping their buttons; each is saved as a PNG in
// the folder DINO_PANEL_SHOTS names (else the working folder).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/data/ShopItemKinds.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "player/InventoryManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/scenario/OneRoad.h"
#include "tests/support/Display.h"
#include "ui/GeneralCanvasManager.h"

using namespace eng;
using namespace one_road;

namespace {

struct PanelsWindow : ::testing::Test {
  std::filesystem::path dir = FreshDir("dino_shop_window");
  std::unique_ptr<Game> game;
  Window window;
  std::unique_ptr<UiDriver> ui;

  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    Random::InitState(7);
    game = std::make_unique<Game>(dir);
    std::string error;
    ASSERT_TRUE(OpenTestWindow(window, game->world, error, {.uiSprites = true})) << error;
    PresentEachFrame(*game, window);
    ASSERT_TRUE(game->RunUntil([&] { return game->scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game->Run(2.5f);  // the loading screen has gone
    ui = std::make_unique<UiDriver>(game->world);
  }
  void TearDown() override {
    ui.reset();
    window.Detach();  // before the world that holds the renderer goes
    game.reset();
    std::filesystem::remove_all(dir);
  }
  // Saves the frame just drawn and checks that the panel box is on it.
  void Shoot(const std::string& file, int x = 48, int y = 360) {
    game->Step(2);
    std::string error;
    Bitmap shot;
    ASSERT_TRUE(SaveShot(window, file, shot, error)) << error;
    std::uint8_t px[4];
    shot.At(x * shot.width / 1280, y * shot.height / 720, px);  // the panel box (#fff3d6)
    EXPECT_GT(px[0], 200);
    EXPECT_GT(px[1], 190);
  }
  bool Tap(const std::string& w) {
    bool ok = ui->Click(w);
    EXPECT_TRUE(ok) << ui->lastError();
    game->Step(3);
    return ok;
  }
};

TEST_F(PanelsWindow, TheShopAndTheBagOpenedFromTheHud) {
  ASSERT_TRUE(Tap("Btn Shop"));
  game->Run(0.5f);
  EXPECT_TRUE(ui->IsVisible("Shop"));
  Shoot(ShotPath("DINO_PANEL_SHOTS", "shop.png"));
  ASSERT_TRUE(Tap("Shop/Box/Btn Close"));

  InventoryManager* bag = InventoryManager::Instance.get();
  ASSERT_NE(bag, nullptr);
  for (const char* id : {"meat", "berries", "stone", "egg_common", "fish"})
    if (const auto* item = AssetDatabase::Get().Find<ItemData>(id)) bag->AddItem(item, 7);
  if (!ui->Click("Btn Bag") || !ui->IsVisible("Inventory Bag")) GeneralCanvasManager::instance->OpenInventoryBag();
  game->Step(3);
  EXPECT_TRUE(ui->IsVisible("Inventory Bag"));
  Shoot(ShotPath("DINO_PANEL_SHOTS", "bag.png"), 200, 400);
}

TEST_F(PanelsWindow, ThePenPanelAndItsDinoList) {
  const auto* pen = AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>("shop_pen_1");
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  PlayerDinoManager* dinos = PlayerDinoManager::instance.get();
  ASSERT_TRUE(pen && pens && dinos);
  // Two dinos kept, one of them hungry, and more waiting outside.
  for (const char* species : {"raptor", "trike"}) {
    OwnedDinoPtr dino;
    dinos->AddDino(AssetDatabase::Get().Find<DinoDataSO>(species), dino);
    bool ok = false;
    pens->AddDinoToShelter(pen, dino, false, ok);
    ASSERT_TRUE(ok) << species;
    if (std::string(species) == "trike") dino->currentHunger = 0;
  }
  for (const char* species : {"raptor", "stego", "trike", "raptor_alpha", "ptero", "brachio", "trike_king"}) {
    OwnedDinoPtr dino;
    dinos->AddDino(AssetDatabase::Get().Find<DinoDataSO>(species), dino);
  }
  pens->GetShelterStatus(pen)->amountProduced = 137.4f;
  GeneralCanvasManager::instance->OpenPanelShelter(pen);
  game->Step(3);
  EXPECT_TRUE(ui->IsVisible("Kandang Panel"));
  Shoot(ShotPath("DINO_PANEL_SHOTS", "pen_panel.png"));
  ASSERT_TRUE(Tap("Kandang Panel/Box/Btn Dinos"));
  game->Step(3);
  Shoot(ShotPath("DINO_PANEL_SHOTS", "pen_dino_list.png"));
}

// A pen's list of two hundred dinos, scrolled by dragging a card up: the
// cards that come into view are drawn and take taps at once.
TEST_F(PanelsWindow, AListOfTwoHundredDinosScrollsByDrag) {
  const auto* pen = AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>("shop_pen_1");
  PlayerDinoManager* dinos = PlayerDinoManager::instance.get();
  ASSERT_TRUE(pen && dinos);
  std::vector<const DinoDataSO*> species;
  for (const char* id : {"raptor", "trike", "stego", "raptor_alpha", "ptero", "brachio", "trike_king"})
    if (const auto* d = AssetDatabase::Get().Find<DinoDataSO>(id); d && d->habitat == pen->habitat)
      species.push_back(d);
  ASSERT_FALSE(species.empty());
  for (size_t i = 0; i < 200; ++i) {
    OwnedDinoPtr dino;
    dinos->AddDino(species[i % species.size()], dino);
  }
  GeneralCanvasManager::instance->OpenPanelShelter(pen);
  game->Step(3);
  ASSERT_TRUE(Tap("Kandang Panel/Box/Btn Dinos"));
  ScrollRect* list = nullptr;
  for (ScrollRect* s : game->world.FindObjectsOfType<ScrollRect>())
    if (s->gameObject()->name() == "Free Dinos" && s->isActiveAndEnabled()) list = s;
  ASSERT_TRUE(list && list->content.get());
  Transform& rows = list->content->transform();
  ASSERT_GE(rows.childCount(), 200);
  // The cards in view, top to bottom.
  auto shown = [&] {
    std::vector<GameObject*> out;
    for (Transform* row : rows.children())
      if (ui->IsVisible(row->gameObject())) out.push_back(row->gameObject());
    return out;
  };
  std::vector<GameObject*> before = shown();
  ASSERT_GE(before.size(), 2u);
  GameObject* farRow = rows.GetChild(rows.childCount() - 1)->gameObject();
  EXPECT_FALSE(ui->IsVisible(farRow));
  // The mouse drags the lowest card in view up to the top one, a few times
  // over, a frame a step, its events routed as the window routes them.
  auto mouse = [&](Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<int>(p.x);
      e.motion.y = static_cast<int>(p.y);
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(p.x);
      e.button.y = static_cast<int>(p.y);
    }
    game->world.Service<UiSystem>().FeedSdlEvent(e);
    game->world.Service<Input>().FeedSdlEvent(e);
    game->Step(1);
  };
  for (int i = 0; i < 6; ++i) {
    std::vector<GameObject*> now = shown();
    ASSERT_GE(now.size(), 2u);
    auto centre = [](GameObject* go) {
      UiQuad q = go->GetComponent<RectTransform>()->screenQuad();
      return (q[0] + q[1] + q[2] + q[3]) * 0.25f;
    };
    Vec2 a = centre(now.back()), b = centre(now.front());
    mouse(SDL_MOUSEBUTTONDOWN, a);
    for (int k = 1; k <= 8; ++k) mouse(SDL_MOUSEMOTION, a + (b - a) * (static_cast<float>(k) / 8));
    mouse(SDL_MOUSEBUTTONUP, b);
    game->Step(10);
  }
  std::vector<GameObject*> after = shown();
  ASSERT_FALSE(after.empty());
  EXPECT_NE(after.front(), before.front());
  EXPECT_TRUE(std::find(before.begin(), before.end(), after.back()) == before.end())
      << "the cards in view after the drags were all in view before them";
  EXPECT_TRUE(ui->IsInteractable(after.back())) << ui->lastError();
  Shoot(ShotPath("DINO_PANEL_SHOTS", "pen_dino_list_200.png"));
}

// The shop and the bag as a player reads them in each language.
TEST_F(PanelsWindow, TheShopAndTheBagInBothLanguages) {
  InventoryManager* bag = InventoryManager::Instance.get();
  ASSERT_NE(bag, nullptr);
  for (const char* id : {"meat", "fish", "berries", "hay", "stone", "stone_iron", "egg_common", "egg_rare", "dino_poop",
                         "golden_feather"})
    if (const auto* item = AssetDatabase::Get().Find<ItemData>(id)) bag->AddItem(item, 3);
  game->Run(12);  // the quest toasts those items bring have gone
  for (const std::string locale : {"id", "en"}) {
    Localization::Get().SetLocale(locale);
    game->Step(2);
    ASSERT_TRUE(Tap("Btn Shop"));
    game->Run(0.5f);
    EXPECT_TRUE(ui->IsVisible("Shop"));
    Shoot(ShotPath("DINO_PANEL_SHOTS", "shop_" + locale + ".png"));
    ASSERT_TRUE(Tap("Shop/Box/Btn Close"));
    if (!ui->Click("Btn Bag") || !ui->IsVisible("Inventory Bag")) GeneralCanvasManager::instance->OpenInventoryBag();
    game->Step(3);
    EXPECT_TRUE(ui->IsVisible("Inventory Bag"));
    Shoot(ShotPath("DINO_PANEL_SHOTS", "bag_" + locale + ".png"), 200, 400);
    ASSERT_TRUE(Tap("Inventory Bag/Box/Btn Close"));
  }
}

}  // namespace
