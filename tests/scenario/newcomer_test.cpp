// A newcomer's first session, played from the screen from the launch of a
// fresh save: the first run, the ranch, out through the travel panel, a
// catch, home again, the dino penned, its gold claimed, a purchase in the
// shop, a quest finished and claimed; then the game again on the same save
// finds all of it.
#include <gtest/gtest.h>

#include "core/data/ItemData.h"
#include "core/data/ShopDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "core/settings/SettingManager.h"
#include "creatures/DinoBase.h"
#include "economy/CurrencyManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "panels/UIButtonSceneDestination.h"
#include "panels/UIPanelShop.h"
#include "panels/UIQuestTracker.h"
#include "panels/UIShopItem.h"
#include "player/ExplorationPortal.h"
#include "player/InventoryManager.h"
#include "player/LassoManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerTool.h"
#include "quests/QuestClass.h"
#include "quests/QuestManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"
#include "ranch/ShelterRecord.h"
#include "tests/scenario/OneRoad.h"
#include "ui/GeneralCanvasManager.h"

using namespace eng;
using namespace one_road;

namespace {

// Plays the game through its widgets on a 1280 by 720 screen. Screen wraps a running Game and
// turns taps, scrolling and travel into driver clicks followed by frames, so the game has reacted
// before the next move. Catching, penning and claiming the pen's gold go through the input script
// or the managers instead. The test runs one Game in an inner scope, keeps the dino's id, the gold
// and the meat count outside it, and compares them with a second Game on the same folder.
struct Screen {
  Game& game;
  UiDriver ui;
  explicit Screen(Game& g) : game(g), ui(g.world) {
    g.world.Service<UiSystem>().SetScreenSize({1280, 720});
    // Input gets the same size as the layout, so a widget's screen position means the same point
    // to both.
    Input::Get().SetScreenSize({1280, 720});
  }
  // A failed ASSERT returns from this helper only; the calling test carries on with its next line.
  void Tap(GameObject* go) {
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(ui.Click(go)) << go->name() << ": " << ui.lastError();
    game.Step();
  }
  // A name that is not found arrives as null and fails in the overload above.
  void Tap(const std::string& name) { Tap(ui.Find(name)); }
  // Drags the list until the widget is in its view, as a finger would.
  void ScrollIntoView(ScrollRect& scroll, GameObject* widget) {
    auto* view = scroll.GetComponent<RectTransform>();
    auto* target = widget->GetComponent<RectTransform>();
    // The rectangles are measured right after this, so the layout is rebuilt first, several times
    // to let nested sizes settle.
    for (int i = 0; i < 3; ++i) game.world.Service<UiSystem>().RebuildLayout();
    const UiRect v = view->screenRect(), w = target->screenRect();
    Vec2 move{0, 0};
    // Each branch gives the shift that brings one edge inside with 4 pixels to spare. For a view
    // from y 100 to 500 and a widget from 520 to 560, move.y is 500 - 560 - 4 = -64. A widget
    // larger than the view can meet both tests on an axis, and then the later one decides.
    if (w.x < v.x) move.x = v.x - w.x + 4;
    if (w.x + w.width > v.x + v.width) move.x = (v.x + v.width) - (w.x + w.width) - 4;
    if (w.y < v.y) move.y = v.y - w.y + 4;
    if (w.y + w.height > v.y + v.height) move.y = (v.y + v.height) - (w.y + w.height) - 4;
    // Converts screen pixels to the content's own units: a widget 300 pixels wide on screen with a
    // rect width of 200 gives 1.5, so a move of -64 becomes about -42.7. The lower bound of 1
    // avoids dividing by zero.
    const float scale = w.width / std::max(1.0f, target->rect().width);
    scroll.SetContentPosition(scroll.content->anchoredPosition + move / scale);
    game.Step();
  }
  void DismissPopUps() {
    // Rewards can queue several pop-ups; the limit of eight keeps one that never closes from
    // hanging the test.
    for (int i = 0; i < 8 && ui.IsVisible("Pop Up Reward"); ++i) Tap("Pop Up Reward/Box/Btn OK");
  }
  // Through the portal's travel panel to a destination.
  void Travel(const std::string& portalId, const std::string& scene) {
    game.world.FindObjectOfType<ExplorationPortal>()->Interact();
    game.Step();
    GameObject* card = nullptr;
    for (UIButtonSceneDestination* c : game.world.FindObjectsOfType<UIButtonSceneDestination>())
      if (c->GetScenePortalData()->id == portalId) card = c->gameObject();
    ASSERT_NE(card, nullptr) << portalId;
    Tap(card);
    // Looked up under the chosen card, so another destination's child of the same name is not
    // tapped.
    Tap(card->transform().Find("cardGo")->gameObject());
    if (ui.IsVisible("Companion Picker")) Tap("companionGo");  // off without a companion
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == scene; }, 10)) << scene;
    // Leaves time for what starts after arrival, such as the pens' rebuild one second in.
    game.Run(2.0f);
  }
};

// Goes through the current inventory instance, so it serves both the first game and the restarted
// one.
int Meat() { return InventoryManager::Instance->GetItemAmount(AssetDatabase::Get().Find<ItemData>("meat")); }

TEST(Newcomer, FirstRunRanchCatchPenGoldShopQuestAndARestartThatFindsItAll) {
  const auto dir = FreshDir("dino_newcomer");
  // A fixed seed makes the random draws start the same way on each run.
  Random::InitState(20240611);
  std::string ownId;
  int gold = 0, meat = 0;
  {
    // This scope must end before the second Game opens the same save files.
    Game game(dir, /*firstRun=*/true);
    Screen s(game);
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game.Run(1.5f);

    // The first run: a language, then a name.
    s.Tap("btnEnglish");
    ASSERT_TRUE(s.ui.Type("nameField", "Nia", false));
    s.Tap("btnSubmit");
    EXPECT_EQ(PlayerDataManager::instance->playerName, "Nia");

    // Out to the forest and a lasso catch.
    s.Travel("portal_hutan", kExploration);
    PlayerManager* player = PlayerManager::instance.get();
    PlayerDinoManager* owned = PlayerDinoManager::instance.get();
    const size_t before = owned->dinos.size();
    player->SelectTool(PlayerTool::kLasso);
    LassoManager* lasso = player->GetComponentInChildren<LassoManager>();
    ASSERT_NE(lasso, nullptr);
    game.Step();
    Transform& camera = lasso->playerCamera->transform();
    // Each throw wears the lasso by one, so its remaining health is the number of attempts; the
    // loop stops early at the first catch.
    const int throws = PlayerDataManager::instance->lassoCurrentHealth;
    for (int attempt = 0; attempt < throws && owned->dinos.size() == before; ++attempt) {
      ASSERT_TRUE(game.RunUntil([&] { return lasso->IsLassoReadyToUse(); }, 10));
      // Chosen afresh for each attempt, because dinos move and an escaped one may no longer be the
      // nearest.
      DinoBase* dino = NearestWildDino(game.world, player->transform().position());
      ASSERT_NE(dino, nullptr);
      WalkUpTo(*player, *dino, 5.0f);
      Aim(*player, camera, *dino);
      HoldAndRelease();
      // The button is let go after half a second, about frame 30 of the 60 allowed. Aiming again
      // before each frame keeps a moving dino in the camera's centre until the throw starts.
      for (int i = 0; i < 60 && !lasso->isCapturing; ++i) {
        Aim(*player, camera, *dino);
        game.Step();
      }
      // Lets the capture play to its end, so the owned list is settled when the loop tests it.
      game.Run(3.4f);
    }
    ASSERT_EQ(owned->dinos.size(), before + 1) << "no throw caught a dino";
    ownId = owned->dinos.back()->dinoOwnID;
    game.Run(3.5f);  // the catch's quest and achievement writes go out

    // Home, the dino into the first pen, and its gold claimed.
    s.Travel("portal_home", SceneHandlerManager::kHomeSceneName);
    ShelterEntityManager* pens = ShelterEntityManager::instance.get();
    const auto* firstPen = AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>("shop_pen_1");
    bool penned = false;
    pens->AddDinoToShelter(firstPen, owned->GetDinoStatus(ownId), false, penned);
    ASSERT_TRUE(penned);
    // Production follows game time, so 1200 frames are run to give the claim something to pay out.
    game.Run(20.0f);
    ShelterRecord* pen = pens->GetShelterStatus(firstPen);
    ASSERT_GT(pen->amountProduced, 0.0f);
    CurrencyManager* wallet = CurrencyManager::instance.get();
    const int beforeClaim = wallet->currentGold;
    pen->Claim(nullptr);
    EXPECT_GT(wallet->currentGold, beforeClaim);

    // A pack of meat from the shop.
    meat = Meat();
    GeneralCanvasManager::instance->OpenShopPanel(AssetDatabase::Get().Find<ShopDataSO>("shop_main"), false);
    game.Run(0.5f);
    auto* shop = GeneralCanvasManager::instance->currentUIPanelShop->GetComponentInChildren<UIPanelShop>(true);
    ASSERT_NE(shop, nullptr);
    UIShopItem* pack = nullptr;
    // Empty entries and cards without an item are passed over before the id is read.
    for (auto& c : shop->cards)
      if (c && c->shopItemSO && c->shopItemSO->id == "shop_meat_pack") pack = c.get();
    ASSERT_NE(pack, nullptr);
    const int beforeShop = wallet->currentGold;
    // A card outside the list's view cannot be clicked, so it is brought in first.
    s.ScrollIntoView(*shop->scrollRect, pack->btnCostGold->gameObject());
    s.Tap(pack->btnCostGold->gameObject());
    // The name alone may match hidden buttons too, so only a visible one counts; if there is none,
    // Tap fails on the null.
    GameObject* buy = nullptr;
    for (Button* b : game.world.FindObjectsOfType<Button>())
      if (b->gameObject()->name() == "Btn Buy" && s.ui.IsVisible(b->gameObject())) buy = b->gameObject();
    s.Tap(buy);
    s.DismissPopUps();
    // The pack holds 10 meat for 40 gold. The variable keeps the count from before the purchase,
    // so the check after the restart adds the same 10.
    EXPECT_EQ(Meat(), meat + 10);
    EXPECT_EQ(wallet->currentGold, beforeShop - 40);
    GeneralCanvasManager::instance->ClosePanel(PANEL_TO_CLOSE::SHOP);

    // The catch finished the first capture quest: claimed from the quest list.
    s.Tap("Btn Quests");
    s.Tap("tabSide");
    auto* quests = GeneralCanvasManager::instance->currentUIQuestTracker->GetComponent<UIQuestTracker>();
    UIQuestTrackItem* capture = nullptr;
    for (auto& c : quests->questTrackingItem)
      if (c && c->quest->questID == "side_captureFirstDino") capture = c.get();
    ASSERT_NE(capture, nullptr);
    // Read after the shopping, so the difference of 100 is the quest's reward alone.
    const int beforeQuest = wallet->currentGold;
    s.Tap(capture->btnClaim.get());
    EXPECT_EQ(wallet->currentGold, beforeQuest + 100);
    s.DismissPopUps();
    // Taken after the last claim, as the restarted game must show this exact sum.
    gold = wallet->currentGold;
    game.Run(3.0f);  // the quest write waits out its window
  }
  // Asking for the first run again keeps Game from filling in a default name, so a lost name would
  // bring the panels back instead of being hidden.
  Game again(dir, /*firstRun=*/true);
  Screen s(again);
  ASSERT_TRUE(again.RunUntil([&] { return again.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  again.Run(2.0f);
  EXPECT_EQ(s.ui.Find("Select Language"), nullptr) << "the first run is over";
  EXPECT_EQ(s.ui.Find("Insert Player Name"), nullptr);
  EXPECT_EQ(PlayerDataManager::instance->playerName, "Nia");
  EXPECT_EQ(SettingManager::instance->localeSelected, "en");
  OwnedDinoPtr caught = PlayerDinoManager::instance->GetDinoStatus(ownId);
  ASSERT_NE(caught, nullptr);
  EXPECT_TRUE(ShelterEntityManager::instance->CheckIfThisDinoIsInShelter(ownId));
  EXPECT_EQ(CurrencyManager::instance->currentGold, gold);
  EXPECT_EQ(Meat(), meat + 10);
  const auto* captureQuest = AssetDatabase::Get().Find<QuestDataSO>("side_captureFirstDino");
  // A claimed quest may have left the active list or still be there marked as claimed; both pass,
  // and the null test comes first to protect the read.
  EXPECT_TRUE(QuestClass::GetQuestActiveStatus(captureQuest) == nullptr ||
              QuestClass::GetQuestActiveStatus(captureQuest)->isClaimed);
  std::filesystem::remove_all(dir);
}

}  // namespace
