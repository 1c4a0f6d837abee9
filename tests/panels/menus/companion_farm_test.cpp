// The companion picker (reached from the travel panel, as a trip that needs
// a companion does) and the farm's worker picker and production tab.
#include <cmath>

#include "core/data/DinoDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "core/data/SkinDataSO.h"
#include "core/helpers/TimeConverter.h"
#include "core/notifications/NotificationManager.h"
#include "panels/UIButtonSceneDestination.h"
#include "panels/UIFarm_ProductionTab.h"
#include "panels/UIFarm_SkinTab.h"
#include "panels/UISelectDinoToAssist.h"
#include "panels/UISelectDinoToWorkOnFarm.h"
#include "player/ExplorationPortal.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "ranch/DinoAssistManager.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/FarmRecord.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/panels/menus/MenuGame.h"
#include "ui/GeneralCanvasManager.h"

using namespace menu_test;

namespace {

// The new record comes back through AddDino's second argument, starting from a null pointer.
// EXPECT_TRUE records a failure but does not stop the test, so a species that could not be added
// still returns null to the caller.
OwnedDinoPtr Own(const char* species) {
  OwnedDinoPtr dino;
  PlayerDinoManager::instance->AddDino(AssetDatabase::Get().Find<DinoDataSO>(species), dino);
  EXPECT_TRUE(dino) << species;
  return dino;
}

// Looks the picker up through the canvas manager on each call and keeps no pointer, so tests that
// close and reopen it read the current one. The picker must have been opened first, since nothing
// here checks for null.
UISelectDinoToAssist* Picker() {
  return GeneralCanvasManager::instance->currentDinoAssistSelector->GetComponent<UISelectDinoToAssist>();
}
// Matches on the owned record and not on the species, which is what tells two raptors apart. Null
// means the picker offers no card for that dino; the tests rely on this for the aquarium one.
UIDinoCardStatus* CardOf(const OwnedDinoPtr& dino) {
  for (auto& c : Picker()->cards)
    if (c && c->GetDinoStatus() == dino) return c.get();
  return nullptr;
}

// The forest asks for a companion: the travel panel's card leads to the picker.
void AskForTheForest(MenuGame& g) {
  // Goes in through the portal, as a player would, so the picker opens with a trip pending. A
  // failed ASSERT in this helper returns only from the helper, and the calling test carries on.
  g.game.world.FindObjectOfType<ExplorationPortal>()->Interact();
  g.Step();
  GameObject* forest = nullptr;
  for (UIButtonSceneDestination* card : g.game.world.FindObjectsOfType<UIButtonSceneDestination>())
    if (card->GetScenePortalData()->id == "portal_hutan") forest = card->gameObject();
  ASSERT_NE(forest, nullptr);
  ASSERT_TRUE(g.ui.Click(forest));
  // The button is looked up under the forest's own card, after the card itself has been clicked,
  // so it cannot be mistaken for another destination's.
  ASSERT_TRUE(g.ui.Click(forest->transform().Find("cardGo")->gameObject()));
  g.Step();
  ASSERT_TRUE(g.ui.IsVisible("Companion Picker"));
}

TEST(CompanionPicker, ChoosingAskingRefusingAndTravellingWithTheCompanion) {
  SaveDir dir("dino_companion_picker");
  MenuGame g(dir.path);
  OwnedDinoPtr raptor = Own("raptor");
  OwnedDinoPtr starving = Own("raptor");
  // Same species as the first raptor, so hunger is the difference that the refusal below depends
  // on. It is set before the picker opens.
  starving->currentHunger = 0;
  OwnedDinoPtr penned = Own("stego");
  OwnedDinoPtr fish = Own("plesio");  // lives in an aquarium: never follows
  bool added = false;
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  const auto* pen = AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>("shop_pen_1");
  pens->UnlockShelter(pen);
  // The pen is unlocked before the dino goes in. The result arrives in the last argument, and the
  // record's own flag is checked too, because the later confirmation depends on the dino really
  // being penned.
  pens->AddDinoToShelter(pen, penned, false, added);
  ASSERT_TRUE(added);
  ASSERT_TRUE(penned->isInShelter);

  AskForTheForest(g);
  // Four dinos are owned and only the aquarium one is left out: 4 - 1 = 3. The starving and the
  // penned dino still get cards; they are refused or questioned when clicked, not filtered from
  // the list.
  EXPECT_EQ(Picker()->cards.size(), 3u);
  EXPECT_EQ(CardOf(fish), nullptr);
  EXPECT_TRUE(g.ui.IsVisible("companionGo")) << "a trip waits for its companion";

  // Clicked while nobody is selected yet, so a null selection afterwards shows the click was
  // refused.
  ASSERT_TRUE(g.ui.Click(CardOf(starving)->gameObject()));
  EXPECT_EQ(PlayerDinoManager::instance->selectedAssistDino, nullptr) << "a starving dino does not follow";
  ASSERT_TRUE(g.ui.Click(CardOf(raptor)->gameObject()));
  EXPECT_EQ(PlayerDinoManager::instance->selectedAssistDino, raptor);
  EXPECT_TRUE(CardOf(raptor)->highlightSelected->activeSelf());
  EXPECT_FALSE(CardOf(penned)->highlightSelected->activeSelf());
  EXPECT_EQ(Picker()->selectedDinoCardStatus->GetDinoStatus(), raptor);

  // A penned dino asks first: no keeps everything as it was, yes takes it out.
  ASSERT_TRUE(g.ui.Click(CardOf(penned)->gameObject()));
  ASSERT_TRUE(g.ui.IsVisible("companionConfirm"));
  ASSERT_TRUE(g.ui.Click("companionNo"));
  EXPECT_EQ(PlayerDinoManager::instance->selectedAssistDino, raptor);
  EXPECT_TRUE(penned->isInShelter);
  ASSERT_TRUE(g.ui.Click(CardOf(penned)->gameObject()));
  ASSERT_TRUE(g.ui.Click("companionYes"));
  EXPECT_EQ(PlayerDinoManager::instance->selectedAssistDino, penned);
  EXPECT_FALSE(penned->isInShelter);
  // The dino's flag and the shelter manager's own lookup are separate views of the same fact, and
  // leaving the pen has to update both.
  EXPECT_FALSE(pens->CheckIfThisDinoIsInShelter(penned->dinoOwnID));

  ASSERT_TRUE(g.ui.Click("companionGo"));
  ASSERT_TRUE(g.game.RunUntil([&] { return g.game.scene() == "Hutan Scene"; }, 10));
  g.game.Run(2.0f);
  EXPECT_EQ(PlayerDinoManager::instance->selectedAssistDino, penned) << "the companion goes along";
}

TEST(CompanionPicker, ClearingTheCompanionAndClosingTakesItOutOfTheScene) {
  SaveDir dir("dino_companion_clear");
  MenuGame g(dir.path);
  OwnedDinoPtr raptor = Own("raptor");
  GeneralCanvasManager::instance->OpenDinoAssistSelector();
  g.Step();
  EXPECT_FALSE(g.ui.IsVisible("companionGo")) << "no trip is waiting";
  ASSERT_TRUE(g.ui.Click(CardOf(raptor)->gameObject()));
  ASSERT_TRUE(g.ui.Click("companionPickerClose"));
  // The choice is made in the picker, but the companion in the scene is checked only after
  // closing, with a few frames in between.
  g.Step(3);
  ASSERT_NE(DinoAssistManager::instance->GetDinoAssistBase(), nullptr) << "closing puts the companion in the scene";
  GeneralCanvasManager::instance->OpenDinoAssistSelector();
  g.Step();
  // Removing clears the selection at once, while the picker is still open; the scene is checked
  // after the close, as above.
  ASSERT_TRUE(g.ui.Click("companionRemove"));
  EXPECT_EQ(PlayerDinoManager::instance->selectedAssistDino, nullptr);
  ASSERT_TRUE(g.ui.Click("companionPickerClose"));
  g.Step(3);
  EXPECT_EQ(DinoAssistManager::instance->GetDinoAssistBase(), nullptr);
}

// With no dino that can follow, the picker says so instead of showing an
// empty companion card; once one is owned, the list and the card are back.
TEST(CompanionPicker, WithNoDinoToChooseItSaysSo) {
  SaveDir dir("dino_companion_empty");
  MenuGame g(dir.path);
  Own("plesio");  // lives in an aquarium: never follows
  GeneralCanvasManager::instance->OpenDinoAssistSelector();
  g.Step();
  EXPECT_TRUE(Picker()->cards.empty());
  EXPECT_TRUE(g.ui.IsVisible("companionEmpty"));
  // Compared word for word in Indonesian, so rewording the string or starting the game in another
  // language changes this result.
  EXPECT_EQ(g.ui.Text("companionEmpty"), "Belum ada dino: tangkap satu dengan laso di hutan.");
  EXPECT_FALSE(g.ui.IsVisible("companionCurrent"));
  EXPECT_FALSE(g.ui.IsVisible("companionRemove"));
  ASSERT_TRUE(g.ui.Click("companionPickerClose"));

  OwnedDinoPtr raptor = Own("raptor");
  GeneralCanvasManager::instance->OpenDinoAssistSelector();
  g.Step();
  ASSERT_NE(CardOf(raptor), nullptr);
  EXPECT_FALSE(g.ui.IsVisible("companionEmpty"));
  EXPECT_TRUE(g.ui.IsVisible("companionCurrent"));
  EXPECT_TRUE(g.ui.IsVisible("companionRemove"));
}

TEST(FarmPanel, AWorkerChosenInThePickerMakesFoodThatIsClaimedAndCanBeSentOff) {
  SaveDir dir("dino_farm_panel");
  MenuGame g(dir.path);
  const auto* slot = AssetDatabase::Get().Find<ShopItemDataSO_FarmSlot>("shop_farm_1");
  FarmEntityManager* farms = FarmEntityManager::instance.get();
  farms->UnlockFarm(slot, false);
  OwnedDinoPtr raptor = Own("raptor");
  OwnedDinoPtr companion = Own("raptor");
  // Made the companion before the picker opens, so of the three dinos owned only the first raptor
  // is left to offer.
  PlayerDinoManager::instance->SelectDinoAssist(companion);
  OwnedDinoPtr fish = Own("plesio");
  g.Step();

  GeneralCanvasManager::instance->OpenUIFarmProduction(slot);
  g.Step();
  ASSERT_TRUE(g.ui.IsVisible("Farm Production"));
  // This pointer is used again after the worker picker has closed, so it relies on the production
  // panel staying alive underneath.
  auto* tab = g.ui.Find("farmProduction")->GetComponent<UIFarm_ProductionTab>();
  EXPECT_EQ(g.ui.Text("farmSkinName"), AssetDatabase::Get().Find<SkinDataSO>("farm_berries")->GetSkinName());
  EXPECT_EQ(g.ui.Text("farmMaxAmount"), "10");
  EXPECT_EQ(g.ui.Text("farmMaxTime"), TimeConverter::ConvertTime(600));
  EXPECT_EQ(g.ui.Text("farmBonus"), "") << "no worker yet";
  EXPECT_FALSE(g.ui.IsVisible("farmHungerBar"));

  ASSERT_TRUE(g.ui.Click("farmChooseWorker"));
  g.Step();
  ASSERT_TRUE(g.ui.IsVisible("Farm Worker Picker"));
  auto* picker = g.ui.Find("Farm Worker Picker")->GetComponent<UISelectDinoToWorkOnFarm>();
  // The companion and the aquarium dino are not offered.
  ASSERT_EQ(picker->dinocards.size(), 1u);
  EXPECT_EQ(picker->dinocards[0]->GetDinoStatus(), raptor);
  ASSERT_TRUE(g.ui.Click(picker->dinocards[0]->gameObject()));
  g.Step();
  EXPECT_FALSE(g.ui.IsVisible("Farm Worker Picker")) << "choosing closes the picker";
  EXPECT_TRUE(raptor->isWorking);
  EXPECT_EQ(tab->currentDinoWork->GetDinoStatus(), raptor) << "the worker event redrew the card";
  // The bonus is a fraction of the 600 shown above as the full time: 0.1 would give 60, displayed
  // as "(-" plus the converted time plus ")". nearbyint rounds to a whole number before the
  // conversion, halves going to the even neighbour by default.
  const float bonus = raptor->data->workSpeedBonusPercent * 600;
  EXPECT_EQ(g.ui.Text("farmBonus"), "(-" + TimeConverter::ConvertTime(static_cast<int>(std::nearbyint(bonus))) + ")");
  EXPECT_TRUE(g.ui.IsVisible("farmHungerBar"));

  // The unit in progress nearly done: it completes and is claimed as food.
  FarmRecord* farm = farms->GetFarmStatus(slot);
  ASSERT_TRUE(farm->isActiveProduction());
  // Written straight into the live record: with 0.5 left, a run of 1.0 finishes this unit, and
  // exactly one is expected.
  farm->currentSingleProductionTimeLeft = 0.5f;
  g.game.Run(1.0f);
  ASSERT_EQ(farm->amountProduced, 1);
  EXPECT_EQ(g.ui.Text("farmProduced"), "1");
  const ItemData* berries = AssetDatabase::Get().Find<ItemData>("berries");
  // Counted beforehand so the check measures the gain and does not assume an empty inventory.
  const int before = InventoryManager::Instance->GetItemAmount(berries);
  ASSERT_TRUE(g.ui.Click("farmClaim"));
  EXPECT_EQ(InventoryManager::Instance->GetItemAmount(berries), before + 1);
  EXPECT_EQ(g.ui.Text("farmProduced"), "0");

  g.Step();
  // The reward pop-up is closed before the farm panel is clicked again.
  ASSERT_TRUE(g.ui.Click("Pop Up Reward/Box/Btn OK")) << "the food is shown";
  g.Step();
  // The worker's own card in the picker sends it off.
  ASSERT_TRUE(g.ui.Click("farmChooseWorker")) << g.ui.lastError();
  g.Step();
  ASSERT_TRUE(g.ui.Click("workerCurrent"));
  g.Step();
  EXPECT_FALSE(g.ui.IsVisible("Farm Worker Picker"));
  EXPECT_FALSE(raptor->isWorking);
  EXPECT_EQ(g.ui.Text("farmBonus"), "");
}

TEST(FarmPanel, TheSkinTabPutsAnOwnedSkinOnTheFarmAfterPayingOutItsUnits) {
  SaveDir dir("dino_farm_skins");
  MenuGame g(dir.path);
  const auto* slot = AssetDatabase::Get().Find<ShopItemDataSO_FarmSlot>("shop_farm_1");
  FarmEntityManager* farms = FarmEntityManager::instance.get();
  farms->UnlockFarm(slot, false);
  const auto* meatFarm = AssetDatabase::Get().Find<SkinDataSO_FarmProduction>("farm_meat");
  SkinOwned* owned = PlayerDataManager::instance->GetSkinOwned(meatFarm);
  ASSERT_NE(owned, nullptr);
  // Ownership is edited directly on the player's record, with one copy, so no purchase is needed.
  owned->isOwned = true;
  owned->amount = 1;
  FarmRecord* farm = farms->GetFarmStatus(slot);
  // Three units are waiting under the berry skin, so the change to meat has something to pay out,
  // and it must arrive as berries.
  farm->amountProduced = 3;
  const ItemData* berries = AssetDatabase::Get().Find<ItemData>("berries");
  const int before = InventoryManager::Instance->GetItemAmount(berries);

  GeneralCanvasManager::instance->OpenUIFarmProduction(slot);
  g.Step();
  ASSERT_TRUE(g.ui.Click("tabFarmSkins"));
  g.Step();
  auto* tab = g.ui.Find("farmSkins")->GetComponent<UIFarm_SkinTab>();
  ASSERT_EQ(tab->btns.size(), 1u) << "only the meat farm has a copy free";
  ASSERT_TRUE(g.ui.Click(tab->btns[0].get()));
  g.Step();
  EXPECT_EQ(farms->GetCurrentSkin(slot), meatFarm);
  EXPECT_EQ(InventoryManager::Instance->GetItemAmount(berries), before + 3) << "the berries made so far were paid out";
  // The same tab is read without reopening it, so its list has to be rebuilt after the choice: one
  // copy owned, one in use, none free.
  EXPECT_TRUE(tab->btns.empty()) << "its only copy is now in use";
}

}  // namespace
