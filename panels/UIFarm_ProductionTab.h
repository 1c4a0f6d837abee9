#pragma once
// The farm panel's production tab: the farm's skin with its batch time and
// size, the units made so far, the unit in progress, and the worker with
// its hunger. Claim, feed the worker and choose the worker from here.
#include "core/data/SkinKinds.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ranch/OwnedDino.h"
#include "ui/UIProgressBar.h"
#include "ui/cards/UIDinoCardStatus.h"

class FarmRecord;
class ShopItemDataSO_FarmSlot;

class UIFarm_ProductionTab : public eng::Component {
 public:
  eng::Handle<eng::Label> textSkinName;
  eng::Handle<eng::Image> imgSkinIcon, imgStar;
  eng::Handle<eng::Label> textMaxTime, textBonusDinoSpeed, textMaxProductionAmount;
  eng::Handle<eng::Image> imgIconFoodToProduce;
  eng::Handle<UIProgressBar> productionTimeProgress, currentActiveDinoHunger;
  eng::Handle<eng::GameObject> warningHungerZero;
  eng::Handle<eng::Label> textAmountProduced;
  eng::Handle<eng::Image> imgIconFoodProduced;
  eng::Handle<UIDinoCardStatus> currentDinoWork;

  OwnedDinoPtr currentWorkingDinoStatus;
  FarmRecord* currentFarmStatus = nullptr;  // the farm manager's record, kept for the run
  eng::AssetRef<SkinDataSO_FarmProduction> currentSkinFarm;

  void SetSkinInfo(const SkinDataSO_FarmProduction* skinData, const ShopItemDataSO_FarmSlot* farmIndex);
  void SetDinoStat(const OwnedDinoPtr& dino);
  void Claim();
  void FeedWorkingDino();
  void OpenDinoWorkSelection();

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<UIFarm_ProductionTab>& f);

 private:
  void ShowAmount(int amount);
  void OnHunger(float current, float maximum);
  void StopListening();
  OwnedDinoPtr hungerOf_;  // the worker whose hunger is followed
};
