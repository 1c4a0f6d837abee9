// The dino card, the dex and the feed panel on the game's own content at
// the ranch: what a card shows for an owned dino, an empty record and a
// species alone, which dino it follows, the dex marks after a catch and a
// purchase made while it was closed, and feeding from the food slots.
#include <gtest/gtest.h>

#include "core/data/FeedDataSO.h"
#include "core/databases/DinoDatabase.h"
#include "core/data/ShopItemKinds.h"
#include "creatures/Expedition.h"
#include "economy/CurrencyManager.h"
#include "economy/TransactionManager.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/CircularScrollList.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLayout.h"
#include "player/InventoryManager.h"
#include "ranch/DinoDexManager.h"
#include "ranch/PlayerDinoManager.h"
#include "tests/ui/HudGame.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/UIItemSlot.h"
#include "ui/cards/UIDinoCardStatus.h"
#include "ui/cards/UIDinoDex.h"
#include "ui/cards/UIDinoDexListItem.h"
#include "ui/cards/UIFeedDinoStatus.h"

using namespace eng;
using namespace hud_test;

namespace {

// Runs the dino card, the dex and the feed panel inside the launched game and compares their
// labels, tints and active flags with the dino records and species assets behind them. Most tests
// build a Ranch, which brings a fresh save to the home scene in English and reaches the managers
// through their singletons. A test changes the game through a manager, a record or a click, steps
// frames where the UI needs them, and then reads the widgets. Food made for a test belongs to a
// FoodShelf, and the bag is emptied before that shelf goes.
const DinoDataSO* Species(const char* id) { return AssetDatabase::Get().Find<DinoDataSO>(id); }

// The ranch in English, the words these checks name.
struct Ranch {
  // Its constructor returns once the home scene is up and the HUD has had its first frames; its
  // destructor removes the save folder.
  HudGame g;
  // g is built before this body runs, so the game is already at the ranch when the locale changes.
  explicit Ranch(const char* name) : g(name) { Localization::Get().SetLocale("en"); }
  PlayerDinoManager& dinos() { return *PlayerDinoManager::instance; }
  GeneralCanvasManager& hub() { return *GeneralCanvasManager::instance; }
  // Each call adds a separate dino, even for a species already owned, and returns the record that
  // AddDino filled in.
  OwnedDinoPtr Own(const char* species) {
    OwnedDinoPtr dino;
    dinos().AddDino(Species(species), dino);
    return dino;
  }
  // GetComponent looks at the template's root only, so the result is null both when the template
  // can't be made and when its root has no card. Callers check for that before using it.
  UIDinoCardStatus* Card(const char* tmpl = "ui/dino_card") {
    GameObject* go = Instantiate(TemplateRef{tmpl}, &hub().transform());
    return go ? go->GetComponent<UIDinoCardStatus>() : nullptr;
  }
  // The dex row of a species, with its name and its icon's tint.
  UIDinoDexListItem* Row(const DinoDataSO* species) {
    // The true takes in inactive rows as well, so a row can be found while it is scrolled out of
    // view or the dex is closed.
    for (UIDinoDexListItem* row : g.game.world.FindObjectsOfType<UIDinoDexListItem>(true))
      if (row->currentData == species) return row;
    return nullptr;
  }
  // Every owned dino of the species goes (butchered, sold).
  void Lose(const DinoDataSO* species) {
    // A copy, because RemoveDino changes the manager's own list, and looping over that list while
    // it shrinks would break the iteration.
    std::vector<OwnedDinoPtr> all = dinos().dinos;
    for (const OwnedDinoPtr& d : all)
      if (d->data.get() == species) dinos().RemoveDino(d);
  }
};

// A missing label becomes a readable text, so the comparison fails with a message instead of
// dereferencing null.
std::string Text(const Handle<Label>& l) { return l ? l->text : "<no label>"; }

}  // namespace

TEST(DinoCard, DrawsAnOwnedDinoAndItsSpecies) {
  Ranch r("card_owned");
  UIDinoCardStatus* card = r.Card();
  ASSERT_NE(card, nullptr);
  OwnedDinoPtr raptor = r.Own("raptor");
  ASSERT_NE(raptor, nullptr);
  // Set straight on the record, with no pen involved: the card takes its shelter and farm marks
  // from these flags when it is bound.
  raptor->isInShelter = true;
  card->SetAllDinoStatus(raptor);

  const DinoDataSO& s = *Species("raptor");
  EXPECT_EQ(Text(card->textDinoName), s.dinoName);
  EXPECT_EQ(card->imgDinoIcon->sprite, s.dinoIcon);
  EXPECT_EQ(Text(card->textDinoLevel), "Lv." + std::to_string(raptor->level));
  EXPECT_EQ(Text(card->textWorkingBonusSpeed), "+10% Farm Speed");
  EXPECT_EQ(Text(card->textCapacityShortTextDinoSize), "1c");
  EXPECT_EQ(Text(card->textCapacityFullTextDinoSize), "Capacity: 1");
  EXPECT_EQ(Text(card->textMeatDrop), "2 - 5");
  EXPECT_EQ(Text(card->textBaseHunger), "60");
  EXPECT_EQ(Text(card->textBaseHP), "60");
  EXPECT_EQ(Text(card->textBaseATK), "8");
  EXPECT_EQ(Text(card->textBaseDEF), "2");
  EXPECT_EQ(Text(card->textDietType), s.GetDinoDietString());
  EXPECT_TRUE(card->infoStatusInShelter->activeSelf());
  EXPECT_FALSE(card->infoStatusInFarm->activeSelf());
  // A raptor can't be ridden: the badge goes and the cross shows.
  EXPECT_FALSE(card->gameObjectRideableInfo->activeSelf());
  EXPECT_TRUE(card->uiRideableInfo->canotRide->activeSelf());
  // The cast keeps this a floating-point division; in whole numbers a hurt dino's share would come
  // out as 0.
  EXPECT_FLOAT_EQ(card->dinoHealthBar->fill(), static_cast<float>(raptor->currentHealth) / raptor->maxHealth);
}

TEST(DinoCard, FollowsOnlyTheDinoBoundLast) {
  Ranch r("card_follow");
  UIDinoCardStatus* card = r.Card();
  ASSERT_NE(card, nullptr);
  OwnedDinoPtr a = r.Own("raptor"), b = r.Own("trike");
  card->SetAllDinoStatus(a);
  card->SetAllDinoStatus(b);
  // Binding b must have dropped all three subscriptions on a, so the sum of the counts is 0.
  EXPECT_EQ(a->OnHungerChanged.ListenerCount() + a->OnHealthChanged.ListenerCount() + a->OnLevelUp.ListenerCount(), 0);

  // A marker no redraw would write. If it survives a's hunger change, the card ignored a; when b's
  // change replaces it with the trike's name, the card was redrawn from b.
  card->textDinoName->text = "stale";
  a->DecreaseHungerDino(5);  // A is no longer on the card
  EXPECT_EQ(card->textDinoName->text, "stale");
  b->DecreaseHungerDino(5);
  EXPECT_EQ(card->textDinoName->text, Species("trike")->dinoName);
  EXPECT_FLOAT_EQ(card->dinoHungerBar->fill(), b->currentHunger / b->maxHunger);
  // Redrawing from the dino's own event leaves one subscription per event.
  EXPECT_EQ(b->OnHungerChanged.ListenerCount(), 1);

  // Hidden, the card lets go of the dino.
  card->gameObject()->SetActive(false);
  // Deactivating the object is the only thing done here, so the card has to release its
  // subscriptions by itself.
  EXPECT_FALSE(card->flagSubUpdate);
  EXPECT_EQ(b->OnHealthChanged.ListenerCount() + b->OnLevelUp.ListenerCount(), 0);
}

TEST(DinoCard, EmptyRecordsDrawTheUnknownCardAndLeaveSomeParts) {
  Ranch r("card_empty");
  UIDinoCardStatus* card = r.Card();
  ASSERT_NE(card, nullptr);
  // A real dino is bound first, so there is a subscription to drop and old values to tell from the
  // placeholders. The short capacity text checked below is one such leftover.
  card->SetAllDinoStatus(r.Own("raptor"));
  // Must exist before the empty record is bound, or the warning would be missed.
  LogCapture log;
  auto nameless = std::make_shared<OwnedDino>();  // a record with no species
  card->SetAllDinoStatus(nameless);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Emang EMPTRY?"));
  EXPECT_FALSE(card->flagSubUpdate);
  EXPECT_EQ(Text(card->textDinoName), "???");
  EXPECT_EQ(Text(card->textDinoCustomeName), "???????");
  EXPECT_EQ(card->imgDinoIcon->sprite, DinoDatabase::instance->iconDinoGeneral);
  EXPECT_EQ(Text(card->textWorkingBonusSpeed), "+??% Farm Speed");
  EXPECT_EQ(Text(card->textBaseHP), "??");
  EXPECT_EQ(Text(card->textDinoLevel), "??");
  EXPECT_EQ(Text(card->textCapacityFullTextDinoSize), "Capacity: ??");
  EXPECT_EQ(Text(card->textMeatDrop), "??" "-??");
  EXPECT_EQ(Text(card->textBaseHunger), "????");
  EXPECT_EQ(Text(card->dinoHungerBar->textRealAmount), "0/99");
  EXPECT_EQ(Text(card->textCapacityShortTextDinoSize), "1c");  // kept from the raptor

  // The placeholder record of the database: its species when it has one.
  DinoDatabase::instance->defaultEmptyDinoStatus.dinoID = "trike";
  // The id alone is enough: the placeholder record leads the card to the trike's species and name.
  card->SetDefaultEmpty();
  EXPECT_EQ(Text(card->textDinoName), Species("trike")->dinoName);
  DinoDatabase::instance->defaultEmptyDinoStatus.dinoID.clear();
  card->SetDefaultEmpty();
  EXPECT_EQ(Text(card->textDinoName), "???");
}

TEST(DinoCard, ASpeciesWithoutButcherDropsKeepsTheMeatText) {
  Ranch r("card_no_drops");
  UIDinoCardStatus* card = r.Card();
  ASSERT_NE(card, nullptr);
  // A copy of the species, so emptying its drop list leaves the shared asset as it was.
  DinoDataSO lean = *Species("raptor");
  lean.butchDropItems.clear();
  // A marker that stays only if SetDinoIdentity skips the meat text when there are no drops. The
  // name and base HP are still written.
  card->textMeatDrop->text = "before";
  card->SetDinoIdentity(&lean);
  EXPECT_EQ(Text(card->textMeatDrop), "before");
  EXPECT_EQ(Text(card->textDinoName), lean.dinoName);
  EXPECT_EQ(Text(card->textBaseHP), "60");
}

TEST(DinoCard, FarmSpeedShowsAtMostOneDecimal) {
  // 0.15f is slightly more than 0.15, so the percentage has to be rounded to show 15 with no stray
  // digits, while 0.125f is exact and needs its decimal for 12.5. The cases 0 and 1 show that
  // whole numbers carry no trailing .0.
  struct Case {
    float bonus;
    const char* shown;
  } cases[] = {{0.15f, "+15% Farm Speed"}, {0.125f, "+12.5% Farm Speed"}, {0, "+0% Farm Speed"}, {1, "+100% Farm Speed"}};
  World world;  // the words come from their table's fallback here
  for (const Case& c : cases) EXPECT_EQ(UIDinoCardStatus::WorkingSpeedText(c.bonus), c.shown) << c.bonus;
}

TEST(DinoCard, AClickReachesItsListenersOnly) {
  Ranch r("card_click");
  UIDinoCardStatus* card = r.Card();
  ASSERT_NE(card, nullptr);
  r.g.Step();
  // Click reports that the card was reached, not that something handled it, so it is true even
  // without a listener.
  EXPECT_TRUE(r.g.ui.Click(card->gameObject()));  // nobody listens: nothing happens
  std::vector<UIDinoCardStatus*> clicked;
  card->OnCardClicked.Subscribe([&](UIDinoCardStatus* c) { clicked.push_back(c); });
  EXPECT_TRUE(r.g.ui.Click(card->gameObject()));
  // Exactly one entry: the click made before subscribing isn't delivered late, and the second one
  // arrives once.
  EXPECT_EQ(clicked, std::vector<UIDinoCardStatus*>{card});
}

// The card here is the one nested in the hub's dialog, not one made by Card(), and its name is
// read by path. That shows the dialog passes its dino on to the card.
TEST(DinoCard, TheConfirmationDialogShowsItsDinoOnARealCard) {
  Ranch r("card_confirm");
  OwnedDinoPtr trike = r.Own("trike");
  ASSERT_NE(r.hub().ConfirmEvoDino(trike), nullptr);
  r.g.Step();
  EXPECT_EQ(r.g.ui.Text("Confirm Evolve/Box/Dino Card/Dino Card/Name"), Species("trike")->dinoName);
}

// ---- the dex ------------------------------------------------------------------

TEST(DinoDex, OpensFromTheHudWithARowPerSpeciesAndTheFirstSelected) {
  Ranch r("dex_open");
  ASSERT_TRUE(r.g.ui.Click("Btn Dex")) << r.g.ui.lastError();
  r.g.Step(2);
  ASSERT_TRUE(r.g.ui.IsVisible("Dino Dex"));
  UIDinoDex* dex = r.hub().currentUIDinoDex->GetComponent<UIDinoDex>();
  ASSERT_NE(dex, nullptr);
  const auto& all = DinoDatabase::instance->allDinoData;
  ASSERT_EQ(dex->uiDinoDexItems.size(), all.size());
  // Rows follow the database order index by index, not just in number.
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(dex->uiDinoDexItems[i]->currentData, all[i].get());
  // With a companion chosen the dex would open on that species, so the check for the first species
  // only means something while there is none.
  ASSERT_EQ(r.dinos().selectedAssistDino, nullptr);
  EXPECT_EQ(dex->selectedSpecies(), all.front().get());

  // A companion chosen: the dex opens on its species.
  OwnedDinoPtr stego = r.Own("stego");
  r.dinos().SelectDinoAssist(stego);
  ASSERT_TRUE(r.g.ui.Click("Dino Dex/Box/Btn Close"));
  r.g.Step();
  EXPECT_FALSE(r.g.ui.IsVisible("Dino Dex"));
  // The hub shows the same panel again, so dex stays usable after the close, and the opening
  // selection is worked out afresh.
  r.hub().OpenDinoDex();
  r.g.Step();
  EXPECT_EQ(dex->selectedSpecies(), Species("stego"));
  EXPECT_EQ(r.g.ui.Text("Dino Dex/Box/Selected Dino/Owned Status"), "Owned");
}

TEST(DinoDex, MarksACatchAndAPurchaseMadeWhileItWasClosed) {
  Ranch r("dex_marks");
  const DinoDataSO* raptor = Species("raptor");
  const DinoDataSO* trike = Species("trike");
  // Both species must start out unmet, or the marks checked later could come from the save instead
  // of the catch and the purchase.
  ASSERT_EQ(DexStateOf(raptor), DexState::NeverMet);
  ASSERT_EQ(DexStateOf(trike), DexState::NeverMet);
  r.hub().OpenDinoDex();
  r.g.Step(2);
  UIDinoDexListItem* row = r.Row(raptor);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->textDinoName->text, "???????");
  EXPECT_EQ(row->iconDino->color, row->colorTintNeverHave);
  // Closed before the catch and the purchase, so the rows can't follow the changes live and have
  // to be brought up to date on opening.
  ASSERT_TRUE(r.g.ui.Click("Dino Dex/Box/Btn Close"));

  Expedition::AddCapturedDino(raptor);  // caught in the field
  const auto* shopTrike = AssetDatabase::Get().Find<ShopItemDataSO_Dino>("shop_trike");
  ASSERT_NE(shopTrike, nullptr);
  // Plenty of gold, so the price can't be what stops the purchase.
  CurrencyManager::instance->AddGold(100000);
  // The purchase goes through this singleton, so one is made if the home scene has none.
  if (!TransactionManager::instance)
    r.g.game.world.CreateGameObject("Transactions")->AddComponent<TransactionManager>();
  bool bought = false;
  TransactionManager::instance->BuyShopItem(shopTrike, false, bought);
  ASSERT_TRUE(bought);
  r.g.Step();
  // The purchase shows its prize; the player closes it first.
  while (r.g.ui.IsVisible("Pop Up Reward/Box/Btn OK")) {
    // Each pass closes one reward. A failed click leaves the test through the ASSERT, so a button
    // that can't be reached doesn't keep the loop going.
    ASSERT_TRUE(r.g.ui.Click("Pop Up Reward/Box/Btn OK"));
    r.g.Step();
  }

  ASSERT_TRUE(r.g.ui.Click("Btn Dex")) << r.g.ui.lastError();
  r.g.Step();
  // One species was caught and the other bought; both must end with the same name and owned tint.
  for (const DinoDataSO* s : {raptor, trike}) {
    UIDinoDexListItem* shown = r.Row(s);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->textDinoName->text, s->dinoName);
    EXPECT_EQ(shown->iconDino->color, shown->colorTintOwned);
  }
  // Choosing the trike's row puts it on the big card.
  ASSERT_TRUE(r.g.ui.Click(r.Row(trike)->gameObject())) << r.g.ui.lastError();
  EXPECT_EQ(r.g.ui.Text("Dino Dex/Box/Selected Dino/Name"), trike->dinoName);
  EXPECT_EQ(r.g.ui.Text("Dino Dex/Box/Selected Dino/Owned Status"), "Owned");

  // Met once, then butchered: seen, not owned.
  ASSERT_TRUE(r.g.ui.Click("Dino Dex/Box/Btn Close"));
  // Removes the trike while the dex is closed. Its name must stay revealed, since having met a
  // species outlasts owning it, while the tint changes to the third one, between never met and
  // owned.
  r.Lose(trike);
  r.hub().OpenDinoDex();
  r.g.Step();
  EXPECT_EQ(r.Row(trike)->iconDino->color, r.Row(trike)->colorTintEverHave);
  EXPECT_EQ(r.Row(trike)->textDinoName->text, trike->dinoName);
  ASSERT_TRUE(r.g.ui.Click(r.Row(trike)->gameObject()));
  EXPECT_EQ(r.g.ui.Text("Dino Dex/Box/Selected Dino/Owned Status"), "Not Owned");
}

TEST(DinoDex, DraggingTheListBringsEverySpeciesIntoView) {
  Ranch r("dex_drag");
  r.hub().OpenDinoDex();
  r.g.Step(2);
  const auto& all = DinoDatabase::instance->allDinoData;
  GameObject* last = r.Row(all.back().get())->gameObject();
  // The last row has to start out of view, or the drags below would prove nothing.
  EXPECT_FALSE(r.g.ui.IsVisible(last));
  auto* list = r.g.ui.Find("Dino Dex/Box/List")->GetComponent<CircularScrollList>();
  ASSERT_NE(list, nullptr);
  // Each pull moves the list by about three rows and the loop ends as soon as the last row shows.
  // The limit of six makes a list that doesn't scroll fail at the check below instead of looping
  // for good.
  for (int i = 0; i < 6 && !r.g.ui.IsVisible(last); ++i) {
    // A finger pulls the fourth row shown up to the first one's place.
    std::vector<GameObject*> shown;
    // Collected again on each pass because scrolling changes which rows are visible. Going through
    // the species in database order puts the topmost visible row at shown[0] and the fourth at
    // shown[3].
    for (size_t k = 0; k < all.size(); ++k)
      if (GameObject* row = r.Row(all[k].get())->gameObject(); r.g.ui.IsVisible(row)) shown.push_back(row);
    ASSERT_GE(shown.size(), 4u);
    r.g.ui.Drag(shown[3], shown[0]);
    r.g.Step();
  }
  EXPECT_TRUE(r.g.ui.IsVisible(last));
  // An offset above zero shows that the list itself scrolled.
  EXPECT_GT(list->scrollOffset(), 0);
  ASSERT_TRUE(r.g.ui.Click(last)) << r.g.ui.lastError();
  EXPECT_EQ(r.hub().currentUIDinoDex->GetComponent<UIDinoDex>()->selectedSpecies(), all.back().get());
}

TEST(DinoDex, ANeverMetSpeciesHidesItsDetailsOnTheBigCard) {
  Ranch r("dex_unknown");
  const DinoDataSO* trex = Species("trex");
  ASSERT_EQ(DexStateOf(trex), DexState::NeverMet);
  r.hub().OpenDinoDex();
  r.g.Step(2);
  UIDinoDex* dex = r.hub().currentUIDinoDex->GetComponent<UIDinoDex>();
  // Selected by a direct call, so the row needn't be scrolled into view first.
  dex->OnSelected(trex);
  UIDinoCardStatus* big = dex->selectedInfoStatus.get();
  EXPECT_EQ(Text(big->textDinoName), "???????");
  EXPECT_EQ(Text(big->textOwnedStatus), "Not Owned");
  EXPECT_EQ(Text(big->textBaseATK), "??");
  EXPECT_EQ(Text(big->textDietType), "???????");
  EXPECT_EQ(Text(big->textMeatDrop), "??" "-??");
  EXPECT_EQ(big->imgDinoIcon->color, big->colorTintNeverHave);
}

// ---- feeding ------------------------------------------------------------------

namespace {

struct FoodShelf {
  // Owns the food assets that the bag's stacks refer to. A test has to empty the bag before its
  // shelf goes out of scope, or the stacks would be left pointing at freed foods.
  std::vector<std::unique_ptr<FeedDataSO>> foods;
  // `n` food stacks of meat-eater food in the bag, one unit each.
  void Fill(InventoryManager& bag, int n) {
    // Whatever the launch put in the bag would add to the counts, so it goes first.
    bag.playerItem.clear();
    for (int i = 0; i < n; ++i) {
      auto food = std::make_unique<FeedDataSO>();
      // A separate id for each food, so the stacks count as different foods.
      food->id = "test_food_" + std::to_string(i);
      food->feedPower = 5;
      // Meat-eater food, because both feeding tests feed a raptor.
      food->dinoFeedType = DinoDietType::Karnivore;
      auto stack = std::make_shared<ItemDataStatus>();
      stack->itemData = AssetRef<ItemData>(food.get());
      stack->itemID = food->id;
      // Three units to a stack, so one feeding shows as a drop from 3 to 2.
      stack->amount = 3;
      stack->slotIndex = i;
      bag.playerItem.push_back(stack);
      // Moving the unique_ptr doesn't move the food itself, so the pointer given to the stack
      // above stays good.
      foods.push_back(std::move(food));
    }
  }
};

}  // namespace

TEST(FeedPanel, TwelveSlotsAlwaysShowAndMoreOnlyForMoreFoods) {
  Ranch r("feed_slots");
  InventoryManager& bag = *InventoryManager::Instance;
  // The slots shown are the number of foods held between 12 and 20: 3 foods still show 12 slots,
  // 15 show 15, and 25 show 20 with five foods left out.
  struct Case {
    int foods, withFood, shown;
  } cases[] = {{3, 3, 12}, {15, 15, 15}, {0, 0, 12}, {25, 20, 20}};
  for (const Case& c : cases) {
    FoodShelf shelf;
    shelf.Fill(bag, c.foods);
    r.hub().OpenFeedSelectedDino(r.Own("raptor"));
    r.g.Step();
    UIFeedDinoStatus* panel = r.hub().currentUIFeedDinoAssist->GetComponent<UIFeedDinoStatus>();
    ASSERT_EQ(panel->slots.size(), 20u);
    int withFood = 0, shown = 0;
    for (auto& s : panel->slots) {
      shown += s->gameObject()->activeSelf();
      // Only active slots count, so an item left in a hidden slot from an earlier case can't spoil
      // the number.
      withFood += s->gameObject()->activeSelf() && s->isHaveItem();
    }
    EXPECT_EQ(withFood, c.withFood) << c.foods << " foods";
    EXPECT_EQ(shown, c.shown) << c.foods << " foods";
    panel->gameObject()->SetActive(false);
    // Hidden, the panel hears no slot.
    for (auto& s : panel->slots) EXPECT_EQ(s->OnClickItemSlot.ListenerCount(), 0);
    // Emptied while this pass's shelf still exists, since the shelf and its foods go at the end of
    // the pass.
    bag.playerItem.clear();
  }
}

TEST(FeedPanel, AFoodSlotFeedsTheChosenDinoAndOtherItemsAreRefused) {
  Ranch r("feed_click");
  InventoryManager& bag = *InventoryManager::Instance;
  FoodShelf shelf;
  shelf.Fill(bag, 1);
  OwnedDinoPtr raptor = r.Own("raptor");
  // Nearly starving and nearly dead, so the raptor has reason to eat and the rise in hunger is
  // plain to see.
  raptor->currentHunger = 1;
  raptor->currentHealth = 1;
  r.dinos().SelectDinoAssist(raptor);
  r.g.Step();
  // The companion widget's feed button opens the panel on the companion.
  ASSERT_TRUE(r.g.ui.Click("Companion/Info/Btn Feed")) << r.g.ui.lastError();
  r.g.Step();
  UIFeedDinoStatus* panel = r.hub().currentUIFeedDinoAssist->GetComponent<UIFeedDinoStatus>();
  EXPECT_EQ(panel->dinoStatus, raptor);
  EXPECT_EQ(r.g.ui.Text("Feed Dino/Box/Dino To Feed/Name"), Species("raptor")->dinoName);

  // Swapped in with the panel already open; quests completed from here on are recorded in
  // quests->done.
  DoneQuests* quests = r.g.ReplaceQuestEngine();
  const auto* feedQuest = AssetDatabase::Get().Find<QuestDataSO>("misi9BFeedWorkerDino");
  // done holds pointers, so the panel's quest has to be the very same asset as feedQuest for the
  // count below to find it.
  ASSERT_EQ(panel->misiFeedDinoFarm.get(), feedQuest);
  ASSERT_TRUE(r.g.ui.Click("Feed Dino/Box/Slot 1")) << r.g.ui.lastError();
  EXPECT_GT(raptor->currentHunger, 1);
  EXPECT_EQ(quests->done.count(feedQuest), 1u);  // a feeding done is the feeding quest's work
  EXPECT_EQ(bag.playerItem.front()->amount, 2);
  // The card follows the dino it shows.
  EXPECT_EQ(Text(panel->dinoCard->dinoHealthBar->textRealAmount),
            std::to_string(raptor->currentHealth) + "/" + std::to_string(raptor->maxHealth));

  const float hunger = raptor->currentHunger;
  LogCapture log;
  // A stack outside the bag, given straight to FeedFromSlot, which must turn down anything that
  // isn't food: the hunger and the four units stay as they were.
  ItemDataStatus stone;
  stone.itemData = AssetRef<ItemData>(AssetDatabase::Get().Find<ItemData>("stone"));
  stone.amount = 4;
  panel->FeedFromSlot(&stone);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "CLICKED SLOT, GA BISA FEED"));
  EXPECT_EQ(raptor->currentHunger, hunger);
  EXPECT_EQ(stone.amount, 4);
  // A dino that refuses its food (full) completes nothing.
  quests->done.clear();
  // Both values are raised to their maximum, so the dino has neither hunger nor health to gain and
  // refuses food it would otherwise eat.
  raptor->currentHunger = raptor->maxHunger;
  raptor->currentHealth = raptor->maxHealth;
  panel->FeedFromSlot(bag.playerItem.front().get());
  EXPECT_TRUE(quests->done.empty());
  bag.playerItem.clear();
}

// ---- both languages -------------------------------------------------------------

TEST(DinoCardTexts, EveryTextOfTheCardsAndPanelsFitsInBothLanguages) {
  Ranch r("card_texts");
  OwnedDinoPtr brachio = r.Own("brachio");  // the longest name, rideable
  brachio->isInShelter = brachio->isWorking = true;
  r.dinos().SelectDinoAssist(brachio);
  r.hub().OpenDinoDex();
  r.g.Step(2);
  r.hub().currentUIDinoDex->GetComponent<UIDinoDex>()->OnSelected(Species("raptor_alpha"));
  r.hub().OpenFeedSelectedDino(brachio);
  r.hub().OpenDinoAssistActionPanel();
  r.g.Step();
  for (const char* locale : {"id", "en"}) {
    ASSERT_TRUE(Localization::Get().SetLocale(locale));
    r.hub().currentUIFeedDinoAssist->GetComponent<UIFeedDinoStatus>()->Set(brachio);  // redrawn in this language
    r.g.Step();
    int checked = 0;
    for (const char* root : {"Dino Dex", "Feed Dino", "Companion Panel", "Companion", "Compass"}) {
      GameObject* panel = r.g.ui.Find(root);
      ASSERT_NE(panel, nullptr) << root;
      // Labels on inactive parts are measured too, so a text that is hidden at this moment can't
      // escape the check.
      for (const Label* label : panel->GetComponentsInChildren<Label>(true)) {
        const UiRect box = label->GetComponent<RectTransform>()->rect();
        // A wrapping label is laid out within its box width, so text that is too long shows up as
        // too tall. Others are measured unwrapped and show up as too wide.
        const TextBlock block = LayoutText(label->parsed(), label->fontSize, label->bold, label->wrap ? box.width : 0);
        const std::string where = std::string(locale) + " " + root + "/" + label->gameObject()->name();
        // Half a unit of slack absorbs rounding in the layout.
        EXPECT_LE(block.size.x, box.width + 0.5f) << where << ": \"" << label->plainText() << "\" is too wide";
        EXPECT_LE(block.size.y, box.height + 0.5f) << where << ": \"" << label->plainText() << "\" is too tall";
        ++checked;
      }
    }
    // A floor on the count, so the loop can't pass by finding hardly any labels.
    EXPECT_GT(checked, 60) << locale;
  }
  // Every species' name fits each card layout beside the level.
  for (const char* tmpl : {"ui/dino_card", "ui/dino_card_dex", "ui/dino_card_small"}) {
    UIDinoCardStatus* card = r.Card(tmpl);
    ASSERT_NE(card, nullptr) << tmpl;
    for (const auto& species : DinoDatabase::instance->allDinoData) {
      card->SetDinoDexInfo(species.get());
      const Label& name = *card->textDinoName;
      const UiRect box = name.GetComponent<RectTransform>()->rect();
      // Names are measured on one line, with no wrapping, in English, the locale the loop above
      // ended on.
      EXPECT_LE(LayoutText(name.parsed(), name.fontSize, name.bold, 0).size.x, box.width + 0.5f)
          << tmpl << ": " << species->dinoName;
    }
  }
}
