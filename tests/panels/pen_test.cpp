// The pen panel and the pen's feeding panel on the ranch, played by
// tapping: production texts, claiming gold, putting dinos in and taking
// them out (a full pen refuses with the warning), pen skins, and feeding.
#include <algorithm>

#include "core/data/FeedDataSO.h"
#include "core/notifications/NotificationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "panels/UIShelter.h"
#include "panels/UIShelter_ProductionTab.h"
#include "panels/UIShelter_SelectDino.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "quests/QuestClass.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/panels/PanelGame.h"
#include "ui/cards/UIDinoCardStatus.h"

using namespace panel_test;

namespace {

// Plays the pen panels by taps and checks the widgets against the live record in
// ShelterEntityManager. The helpers look up the panel, record and cards on every call, so a
// rebuilt list does no harm, but Open() must come before whatever reads Panel(). Own() gives the
// player a dino, which then enters the pen by a tapped card through PutIn(), or directly through
// AddDinoToShelter() where entering is not what is tested. A tap that lands proves nothing about
// its effect, so tests read the dino, the record or a visible warning afterwards.
struct Pen : AtHome {
  const ShopItemDataSO_ShelterSlot* pen1() {
    return AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>("shop_pen_1");
  }
  // Returns the manager's own record, not a copy, so a test can set gold or rate on it and the
  // panel sees the change.
  ShelterRecord& record() { return *ShelterEntityManager::instance->GetShelterStatus(pen1()); }
  GameObject* Panel() { return hub().currentUIShelter.get(); }
  // Each call makes a separate dino, even of the same species, and the returned handle is what
  // cards are matched by.
  OwnedDinoPtr Own(const char* species) {
    OwnedDinoPtr dino;
    PlayerDinoManager::instance->AddDino(AssetDatabase::Get().Find<DinoDataSO>(species), dino);
    return dino;
  }
  void Open(const ShopItemDataSO_ShelterSlot* slot) {
    hub().OpenPanelShelter(slot);
    game->Step(2);
  }
  // Looks only below the pen panel, so a widget of the same name elsewhere cannot be read by
  // mistake.
  std::string Text(const char* name) { return ui->Text(Child(Panel(), name)); }
  // Taps the free dino's card in the select tab.
  bool PutIn(const OwnedDinoPtr& dino) {
    auto* tab = Panel()->GetComponentInChildren<UIShelter_SelectDino>();
    for (auto& c : tab->uiDinoToAddCard)
      if (c && c->GetDinoStatus() == dino) {
        // The list can be longer than its view, so the card is scrolled into sight before it is
        // tapped.
        ScrollIntoView(*Child(Panel(), "Free Dinos")->GetComponent<ScrollRect>(), c->gameObject());
        // True means that the card was tapped, not that the dino went in: one refused by a full
        // pen gives true as well.
        return Tap(c->gameObject());
      }
    return false;
  }
  // Matches the dino itself, not its species, so three trikes are told apart.
  bool Listed(const OwnedDinoPtr& dino) {
    auto* tab = Panel()->GetComponentInChildren<UIShelter_SelectDino>();
    return std::any_of(tab->uiDinoToAddCard.begin(), tab->uiDinoToAddCard.end(),
                       [&](auto& c) { return c && c->GetDinoStatus() == dino; });
  }
  // The whole text must match and the label must be visible; a hidden label with the same words
  // does not count.
  bool ToastShows(const std::string& message) {
    for (Label* l : game->world.FindObjectsOfType<Label>())
      if (l->plainText() == message && ui->IsVisible(l->gameObject())) return true;
    return false;
  }
};

TEST_F(Pen, TheProductionTabShowsGoldRateAndTimeUntilFull) {
  Open(pen1());
  ShelterRecord& r = record();
  struct Case {
    float rate, gold;
    const char* produced;
    const char* estimate;
  };
  // shelter_wood holds 500 gold.
  for (Case c : {Case{2.5f, 450, "450", "Estimasi 20 sec"}, Case{0, 37.5f, "38", "Estimasi 0 sec"},
                 Case{1, 36.5f, "36", "Estimasi 7.7 min"}, Case{3, 500, "500", "Estimasi 0 sec"}}) {
    SCOPED_TRACE(c.estimate);
    // 50 gold missing at 2.5 a second gives 20 sec, and 463.5 missing at 1 a second gives 7.725
    // minutes, shown as 7.7. A rate of 0 and a full pen both read 0 sec.
    r.currentGoldProductionRate = c.rate;
    r.amountProduced = c.gold;
    // Setting the fields tells nobody; the event makes the open tab redraw. The rate has to be set
    // before it, because the estimate is worked out from the record at that moment.
    r.OnGoldProduceChanged.Invoke(c.gold);
    // Halves go to the even number: 37.5 shows 38 but 36.5 shows 36.
    EXPECT_EQ(Text("Produced"), c.produced);
    EXPECT_EQ(Text("Estimate"), c.estimate);
  }
  // The base rate does not follow the current rate, which the last case left at 3.
  EXPECT_EQ(Text("Base"), "Base: 0.5TQ/sec");
  EXPECT_EQ(Text("Max Value"), "500");
  EXPECT_FALSE(ui->IsVisible(Child(Panel(), "Btn Active"))) << "a land pen has no active-dino tab";
}

TEST_F(Pen, ClaimingTheGoldPaysItAndEmptiesThePen) {
  // Set before the panel opens, so the first text comes from the record without any event. The
  // fraction is neither shown nor paid: 120.4 gives 120.
  record().amountProduced = 120.4f;
  const int gold = wallet().currentGold;
  Open(pen1());
  EXPECT_EQ(Text("Produced"), "120");
  ASSERT_TRUE(Tap(Child(Panel(), "Btn Claim")));
  DismissPopUps();
  EXPECT_EQ(wallet().currentGold, gold + 120);
  EXPECT_EQ(Text("Produced"), "0");
  // Opening the tab again keeps one listener on the pen's gold.
  ASSERT_TRUE(Tap(Child(Panel(), "Btn Production")));
  ASSERT_TRUE(Tap(Child(Panel(), "Btn Production")));
  // The tab has been entered twice more by now. If each entry added a listener without dropping
  // the old one, the count would be 3.
  EXPECT_EQ(record().OnGoldProduceChanged.ListenerCount(), 1);
  ASSERT_TRUE(Tap(Child(Panel(), "Btn Close")));
  EXPECT_EQ(record().OnGoldProduceChanged.ListenerCount(), 0) << "a hidden tab lets go of the pen";
}

TEST_F(Pen, DinosGoInUntilThePenIsFullThenTheWarningShows) {
  // shop_pen_1 holds 6: three trikes of size 2 fill it; a raptor no longer fits.
  std::vector<OwnedDinoPtr> trikes = {Own("trike"), Own("trike"), Own("trike")};
  // Both are owned before the panel opens, so the plesio is missing from the list because of its
  // habitat and not because it came late.
  OwnedDinoPtr raptor = Own("raptor"), plesio = Own("plesio");
  Open(pen1());
  ASSERT_TRUE(Tap(Child(Panel(), "Btn Dinos")));
  EXPECT_FALSE(Listed(plesio)) << "an aquarium dino is not offered to a land pen";
  // Sizes add up as 2, 4, 6, so the last trike just fits.
  for (auto& t : trikes) ASSERT_TRUE(PutIn(t));
  for (auto& t : trikes) EXPECT_TRUE(t->isInShelter);
  // The text is looked up inside the select tab, to be sure it is that tab's own capacity label.
  EXPECT_EQ(ui->Text(Child(Child(Panel(), "Select Dino"), "Capacity")), "6/6 Capacity");
  EXPECT_EQ(record().currentDinoCapacity, 6);

  ASSERT_TRUE(PutIn(raptor));
  // Gives the warning time to appear.
  game->Run(0.5f);
  EXPECT_FALSE(raptor->isInShelter);
  EXPECT_TRUE(Listed(raptor)) << "a dino that does not fit stays on offer";
  EXPECT_TRUE(ToastShows(ShelterEntityManager::instance->GetMaxCapacityMessage()));

  // Taking one out frees the room.
  GameObject* remove = Child(Child(Panel(), "Kept Dinos"), "Btn Remove");
  ASSERT_TRUE(Tap(remove));
  // Only trikes are inside, so whichever one is removed frees 2, from 6 to 4, and leaves room for
  // the raptor.
  EXPECT_EQ(record().currentDinoCapacity, 4);
  ASSERT_TRUE(PutIn(raptor));
  EXPECT_TRUE(raptor->isInShelter);
}

TEST_F(Pen, TheSkinTabListsFreeSkinsOfThePensHabitatAndEquipsOne) {
  PlayerDataManager& data = *PlayerDataManager::instance;
  // Both skins are unlocked, so the habitat alone can keep the aquarium one off the list.
  data.UnlockSkin(AssetDatabase::Get().Find<SkinDataSO>("shelter_stone"));
  data.UnlockSkin(AssetDatabase::Get().Find<SkinDataSO>("aquarium_glass"));
  Open(pen1());
  ASSERT_TRUE(Tap(Child(Panel(), "Btn Skin")));
  GameObject* list = Child(Panel(), "Skins");
  std::vector<std::string> shown;
  for (Transform* t : list->transform().children())
    if (t->gameObject()->IsAlive()) shown.push_back(ui->Text(Child(t->gameObject(), "Name")));
  // The entries show only names, so the skin's displayed name is the key for finding it.
  const std::string stone = AssetDatabase::Get().Find<SkinDataSO>("shelter_stone")->GetSkinName();
  EXPECT_NE(std::find(shown.begin(), shown.end(), stone), shown.end());
  EXPECT_EQ(
      std::find(shown.begin(), shown.end(), AssetDatabase::Get().Find<SkinDataSO>("aquarium_glass")->GetSkinName()),
      shown.end());
  for (Transform* t : list->transform().children())
    if (ui->Text(Child(t->gameObject(), "Name")) == stone) {
      ASSERT_TRUE(Tap(t->gameObject()));
      // Stops right after the tap, since equipping may change the children this loop is walking.
      break;
    }
  EXPECT_EQ(ShelterEntityManager::instance->GetCurrentSkin(pen1())->id, "shelter_stone");
  EXPECT_EQ(ui->Text(Child(Child(Panel(), "Skin"), "Name")), stone);
}

TEST_F(Pen, FeedingAPenDinoFromTheFeedBoxPanel) {
  OwnedDinoPtr raptor = Own("raptor");
  bool ok = false;
  ShelterEntityManager::instance->AddDinoToShelter(pen1(), raptor, false, ok);
  ASSERT_TRUE(ok);
  // Food raises this value, so a low one is a hungry dino with room to eat.
  raptor->currentHunger = 1;
  InventoryManager& bag = *InventoryManager::Instance;
  // Emptied first, so the two foods added below are the only ones and their slots are known.
  bag.ClearItemWARNING();
  const auto* meat = AssetDatabase::Get().Find<ItemData>("meat");
  const auto* berries = AssetDatabase::Get().Find<ItemData>("berries");
  bag.AddItem(meat, 3);
  bag.AddItem(berries, 3);
  hub().OpenPanelShelterFeedbox(pen1());
  game->Step(2);
  GameObject* panel = hub().currentUIShelterFeedbox.get();
  int shownSlots = 0;
  // Each active slot adds 1 and each hidden one 0.
  for (Transform* t : Child(panel, "Food")->transform().children()) shownSlots += t->gameObject()->activeSelf();
  EXPECT_EQ(shownSlots, 12) << "two kinds of food still show twelve slots";

  // Slots are numbered from 0 in the order the food was added: meat is 0 and berries are 1. A
  // refused food is not used up.
  ASSERT_TRUE(Tap(Child(panel, "Food 1")));  // berries: the wrong diet
  EXPECT_EQ(bag.GetItemAmount(berries), 3);
  EXPECT_FLOAT_EQ(raptor->currentHunger, 1);
  ASSERT_TRUE(Tap(Child(panel, "Food 0")));  // meat
  EXPECT_EQ(bag.GetItemAmount(meat), 2);
  EXPECT_GT(raptor->currentHunger, 1);
  EXPECT_EQ(panel->GetComponentInChildren<UIDinoCardStatus>()->GetDinoStatus(), raptor);
}

TEST_F(Pen, AnAquariumShowsItsActiveDinoTabWithButtonsOffWhileEmpty) {
  const auto* aqua = AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>("shop_aquarium_1");
  // The aquarium is unlocked first, while the first pen can be used from the start.
  ShelterEntityManager::instance->UnlockShelter(aqua);
  Open(aqua);
  ASSERT_TRUE(Tap(Child(Panel(), "Btn Active")));
  EXPECT_FALSE(Child(Panel(), "Btn Evolve")->GetComponent<Button>()->interactable);
  EXPECT_FALSE(Child(Panel(), "Btn Feed")->GetComponent<Button>()->interactable);
}

TEST_F(Pen, RemovingADinoWaitsForItsQuestWhenThePenAsksForOne) {
  OwnedDinoPtr raptor = Own("raptor");
  bool ok = false;
  ShelterEntityManager::instance->AddDinoToShelter(pen1(), raptor, false, ok);
  ASSERT_TRUE(ok);
  Open(pen1());
  ASSERT_TRUE(Tap(Child(Panel(), "Btn Dinos")));
  auto* tab = Panel()->GetComponentInChildren<UIShelter_SelectDino>();
  // Exactly one kept dino, so row 0 and the first remove button both belong to the raptor.
  ASSERT_EQ(tab->uiActiveDinos.size(), 1u);
  const auto* gate = AssetDatabase::Get().Find<QuestDataSO>("misi7BuyStegoniDino");
  // Were the quest already done, the gate would let the dino go and the test would prove nothing.
  ASSERT_FALSE(QuestClass::IsQuestAlreadyCompleted(gate));
  // Set on the row that is already shown, so nothing may rebuild the list before the tap.
  tab->uiActiveDinos[0]->questRequirementToAccessRemoveDinoShelter = AssetRef<QuestDataSO>(gate);
  ASSERT_TRUE(Tap(Child(Child(Panel(), "Kept Dinos"), "Btn Remove")));
  EXPECT_TRUE(raptor->isInShelter) << "the quest is not done yet";
  game->Run(0.5f);
  // The expected text is taken from the notification manager, so the check holds in whichever
  // language is active.
  EXPECT_TRUE(ToastShows(NotificationManager::instance->warningCompleteMission.GetLocalizedString()));
}

}  // namespace
