/*
 * Shows one farm's record and its working dino, and passes the tab's buttons on to the record or
 * the canvas hub. SetSkinInfo picks the farm and subscribes to its record; from then on the amount
 * and the worker arrive as events, while the progress bar is read afresh in Update. The worker's
 * hunger is followed through a second subscription, which SetDinoStat moves from dino to dino.
 * OnHunger also runs production, so showing a worker is not purely a display step. Disabling the
 * tab ends the subscriptions, and the next SetSkinInfo makes them anew.
 */
#include "panels/UIFarm_ProductionTab.h"

#include <cmath>
#include <sstream>

#include "core/data/ShopItemKinds.h"
#include "core/helpers/TimeConverter.h"
#include "player/PlayerDataManager.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/FarmRecord.h"
#include "ui/GeneralCanvasManager.h"

void UIFarm_ProductionTab::Reflect(eng::FieldList<UIFarm_ProductionTab>& f) {
  using T = UIFarm_ProductionTab;
  f.Field("textSkinName", &T::textSkinName)
      .Field("imgSkinIcon", &T::imgSkinIcon)
      .Field("imgStar", &T::imgStar)
      .Field("textMaxTime", &T::textMaxTime)
      .Field("textBonusDinoSpeed", &T::textBonusDinoSpeed)
      .Field("textMaxProductionAmount", &T::textMaxProductionAmount)
      .Field("imgIconFoodToProduce", &T::imgIconFoodToProduce)
      .Field("productionTimeProgress", &T::productionTimeProgress)
      .Field("currentActiveDinoHunger", &T::currentActiveDinoHunger)
      .Field("warningHungerZero", &T::warningHungerZero)
      .Field("textAmountProduced", &T::textAmountProduced)
      .Field("imgIconFoodProduced", &T::imgIconFoodProduced)
      .Field("currentDinoWork", &T::currentDinoWork)
      .Callable("Claim", &T::Claim)
      .Callable("FeedWorkingDino", &T::FeedWorkingDino)
      .Callable("OpenDinoWorkSelection", &T::OpenDinoWorkSelection);
}

void UIFarm_ProductionTab::SetSkinInfo(const SkinDataSO_FarmProduction* skin, const ShopItemDataSO_FarmSlot* farm) {
  FarmEntityManager* farms = FarmEntityManager::instance.get();
  if (!farms) return;
  StopListening();  // a farm shown before lets go of this tab
  if (skin) {
    if (eng::Label* l = textSkinName.get()) l->SetText(skin->GetSkinName());
    if (eng::Image* i = imgSkinIcon.get()) i->sprite = skin->skinIcon;
    if (eng::Image* i = imgStar.get())
      if (PlayerDataManager* data = PlayerDataManager::instance.get()) i->sprite = data->GetIconRarity(skin->rarity);
    if (eng::Label* l = textMaxTime.get()) l->SetText(TimeConverter::ConvertTime(skin->productionMaxTime));
    if (eng::Label* l = textMaxProductionAmount.get()) l->SetText(std::to_string(skin->productionMaxAmount));
    const std::string food = skin->foodToProduce ? skin->foodToProduce->itemIcon : std::string();
    if (eng::Image* i = imgIconFoodToProduce.get()) i->sprite = food;
    if (eng::Image* i = imgIconFoodProduced.get()) i->sprite = food;
  }
  // SetDinoStat reads this skin's batch time for the bonus text, so it is stored first, even when
  // null.
  currentSkinFarm = eng::AssetRef<SkinDataSO_FarmProduction>(skin);
  // Replaced only after StopListening, which finds the old record through this field, and set
  // before SetDinoStat, whose OnHunger call runs production on it.
  currentFarmStatus = farms->GetFarmStatus(farm);
  FarmRecord* record = currentFarmStatus;
  if (!record) return SetDinoStat(nullptr);
  record->OnProduceAmountChanged.Subscribe([this](int amount) { ShowAmount(amount); }, this);
  record->OnDinoWorkSet.Subscribe([this](OwnedDinoPtr dino) { SetDinoStat(dino); }, this);
  // Fills the view with the present amount and worker, without waiting for the first event.
  ShowAmount(record->amountProduced);
  SetDinoStat(record->activeDino);
}

void UIFarm_ProductionTab::ShowAmount(int amount) {
  if (eng::Label* l = textAmountProduced.get()) l->SetText(std::to_string(amount));
}

void UIFarm_ProductionTab::Update() {
  UIProgressBar* bar = productionTimeProgress.get();
  if (!bar) return;
  const FarmRecord* r = currentFarmStatus;
  // The share of the unit still to go: 1 as a unit starts, 0 as it is done.
  float share = 1;
  // With a rate of 40 and 10 left the share is 0.25. A rate of zero or no record keeps 1, which
  // also avoids a division by zero.
  if (r && r->currentSingleProductionSpeedRate > 0)
    share = r->currentSingleProductionTimeLeft / r->currentSingleProductionSpeedRate;
  bar->SetProgress(share);
}

void UIFarm_ProductionTab::SetDinoStat(const OwnedDinoPtr& dino) {
  // The old worker is let go first, so passing the same dino twice still leaves one subscription.
  if (hungerOf_) hungerOf_->OnHungerChanged.UnsubscribeOwner(this);
  hungerOf_ = nullptr;
  const SkinDataSO_FarmProduction* skin = currentSkinFarm.get();
  if (dino && dino->data) {
    currentWorkingDinoStatus = dino;
    if (UIProgressBar* bar = currentActiveDinoHunger.get()) bar->gameObject()->SetActive(true);
    if (eng::Label* l = textBonusDinoSpeed.get()) {
      // A bonus of 0.25 on a batch time of 600 gives 150, shown as a reduction; without a skin the
      // time counts as 0.
      const float bonus = dino->data->workSpeedBonusPercent * static_cast<float>(skin ? skin->productionMaxTime : 0);
      l->SetText("(-" + TimeConverter::ConvertTime(static_cast<int>(std::nearbyint(bonus))) + ")");
    }
    if (UIDinoCardStatus* card = currentDinoWork.get()) card->SetAllDinoStatus(dino);
    hungerOf_ = dino;
    dino->OnHungerChanged.Subscribe([this](float current, float maximum) { OnHunger(current, maximum); }, this);
    // Shows the present hunger at once and, through OnHunger, gives the farm a production run with
    // its new worker.
    OnHunger(dino->currentHunger, dino->maxHunger);
    return;
  }
  currentWorkingDinoStatus = nullptr;
  if (UIProgressBar* bar = currentActiveDinoHunger.get()) bar->gameObject()->SetActive(false);
  if (eng::Label* l = textBonusDinoSpeed.get()) l->SetText("");
  if (UIDinoCardStatus* card = currentDinoWork.get()) card->SetDefaultEmpty();
}

void UIFarm_ProductionTab::OnHunger(float current, float maximum) {
  if (UIProgressBar* bar = currentActiveDinoHunger.get()) bar->SetProgress(current, maximum);
  if (eng::GameObject* w = warningHungerZero.get()) w->SetActive(current <= 0);
  std::ostringstream value;
  value << current;
  eng::Log::DebugWarning("Farm Dino Hunger: " + value.str());
  // Production is run again on each hunger report, after the display is updated; without a record
  // there is nothing to run.
  if (FarmRecord* record = currentFarmStatus) record->RunProduction();
}

void UIFarm_ProductionTab::OnEnable() {
  // StopListening leaves currentWorkingDinoStatus set, so the last worker's present hunger can be
  // shown again here; the subscriptions themselves are made in SetSkinInfo.
  if (OwnedDinoPtr dino = currentWorkingDinoStatus) OnHunger(dino->currentHunger, dino->maxHunger);
}

void UIFarm_ProductionTab::StopListening() {
  if (FarmRecord* record = currentFarmStatus) {
    record->OnProduceAmountChanged.UnsubscribeOwner(this);
    record->OnDinoWorkSet.UnsubscribeOwner(this);
  }
  if (hungerOf_) hungerOf_->OnHungerChanged.UnsubscribeOwner(this);
  hungerOf_ = nullptr;
}

void UIFarm_ProductionTab::OnDisable() { StopListening(); }

void UIFarm_ProductionTab::Claim() {
  if (FarmRecord* record = currentFarmStatus) record->Claim();
}

void UIFarm_ProductionTab::FeedWorkingDino() {
  if (!currentWorkingDinoStatus) return;
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get())
    hub->OpenFeedSelectedDino(currentWorkingDinoStatus);
}

void UIFarm_ProductionTab::OpenDinoWorkSelection() {
  FarmRecord* record = currentFarmStatus;
  if (!record) return;
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get())
    hub->OpenUIFarmSelectDinoToWork(record->farmIndex.get());
}
