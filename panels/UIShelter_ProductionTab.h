#pragma once
// The pen panel's production tab: the skin, the rates, capacity, the gold
// made so far and the time until the pen is full, a card per kept dino, and
// the claim button. It follows the pen's gold while shown and lets go of
// the pen's record when hidden or filled for another pen.
#include <vector>

#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class ShelterRecord;
class UIDinoCardStatus;

class UIShelter_ProductionTab : public eng::Component {
 public:
  eng::Handle<eng::GameObject> btnClaim;
  eng::Handle<eng::Label> textSkinName;
  eng::Handle<eng::Image> imgSkinIcon;
  eng::Handle<eng::Image> imgStar;
  eng::Handle<eng::Label> textBaseSkinProduce, textProductionRate, textProductionMaxAmount;
  std::vector<eng::Handle<UIDinoCardStatus>> uiDinoCards;
  std::vector<eng::Handle<eng::Label>> textDinoGoldProduction;
  std::vector<eng::Handle<eng::GameObject>> warningHealthOrHungerZero;
  eng::Handle<eng::Label> textCurrentCapacitySize, textCurrentProduced, textEstimateMaxProduction;
  eng::AssetRef<ShopItemDataSO_ShelterSlot> shelterIndex;
  eng::AssetRef<SkinDataSO_Shelter> shelterSkin;
  ShelterRecord* shelterStatus = nullptr;  // owned by the pen manager for the run
  std::vector<const DinoDataSO*> activeDinos;

  void Set(const ShopItemDataSO_ShelterSlot* slot);
  void Claim();
  void UpdateEstimasiMax();
  void SetDinoActiveCards();
  void UpdateProductionRate();
  void OnGoldProduceChanged(float amount);

  void OnDisable() override { LetGoOfRecord(); }
  void OnDestroy() override { LetGoOfRecord(); }
  static void Reflect(eng::FieldList<UIShelter_ProductionTab>& f);

 private:
  void LetGoOfRecord();
  ShelterRecord* heard_ = nullptr;
};
