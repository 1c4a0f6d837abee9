#pragma once
// The dino card: one dino wherever the game lists or confirms dinos. It
// shows the species (name, icon, diet, size, base stats, rideable badge,
// rarity) and, for an owned dino, the level and the exp, hunger and health
// bars, and it redraws itself while the bound dino changes.
//
//   card->SetAllDinoStatus(dino);     // binds and draws; follows the dino
//   card->SetDinoDexInfo(species);    // a species alone (the dex)
//   card->OnCardClicked.Subscribe([](UIDinoCardStatus* c) { ... });
//
// Card layouts differ: every label, image and bar is optional and a missing
// one only leaves its own part undrawn.
#include <string>

#include "core/data/DinoDataSO.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ranch/OwnedDino.h"
#include "ui/UIConfirmDino.h"
#include "ui/UIProgressBar.h"
#include "ui/cards/UIDinoRideableInfo.h"

class DinoDexManager;
class PlayerDinoManager;

class UIDinoCardStatus : public eng::Component, public DinoCardView {
 public:
  eng::Handle<eng::Label> textDinoCustomeName, textDinoName;
  eng::Handle<eng::Image> imgDinoIcon;
  eng::Handle<eng::Label> textDietType;
  eng::Handle<UIDinoRideableInfo> uiRideableInfo;
  eng::Handle<eng::GameObject> gameObjectRideableInfo;
  eng::Handle<eng::Image> imgIconRarity;
  eng::Handle<eng::Label> textWorkingBonusSpeed, textCapacityShortTextDinoSize, textCapacityFullTextDinoSize,
      textMeatDrop, textBaseHunger, textBaseHP, textBaseATK, textBaseDEF, textDinoLevel;
  eng::Handle<UIProgressBar> dinoExpBar, dinoHungerBar, dinoHealthBar;
  eng::Handle<eng::Label> textOwnedStatus;
  eng::Handle<eng::GameObject> highlightSelected, infoStatusInShelter, infoStatusInFarm;
  eng::Color colorTintNeverHave{0.1f, 0.1f, 0.1f, 1}, colorTintEverHave{0.55f, 0.55f, 0.55f, 1},
      colorTintOwned{1, 1, 1, 1};
  OwnedDinoPtr currentDinoStatus;
  bool flagSubUpdate = false;
  eng::Event<UIDinoCardStatus*> OnCardClicked;
  DinoStatus debugDinoStatus;

  const OwnedDinoPtr& GetDinoStatus() const { return currentDinoStatus; }

  // DinoCardView
  void SetAllDinoStatus(OwnedDinoPtr dinoStatus) override;
  void SetDefaultEmpty();
  void SetDinoIdentity(const DinoDataSO* data);
  void SetDinoDexInfo(const DinoDataSO* data);
  void SetDinoCustomeName(const OwnedDino* status);
  void SetBaseStat(const DinoDataSO* data);
  void SetDietType(const DinoDataSO* data);
  void SetRideable(const DinoDataSO* data);
  void SetRarity(const DinoDataSO* data);
  void SetWorkingSpeedBonus(const DinoDataSO* data);
  void SetWorkingDinoStatusInfo(const OwnedDino* dinoStatus);
  void SetHighlighted(bool isHighlighted);
  void ClickCard();
  void OverrideHaveStatusDinoDex(const DinoDataSO* data);
  void DebugSet();

  void OnDisable() override { RemoveSubUpdate(); }
  void OnDestroy() override { RemoveSubUpdate(); }
  static void Reflect(eng::FieldList<UIDinoCardStatus>& f);

  // "+15% Farm Speed" for 0.15: the bonus in percent with at most one decimal.
  static std::string WorkingSpeedText(float workSpeedBonusPercent);

 private:
  void SetEmpty();
  void RemoveSubUpdate();
  // The dino the subscriptions were made on (the bound one may change first).
  OwnedDinoPtr subscribed_;
};

// The dex state of a species, the same rule for the rows and the big card.
// Managers left empty are taken from their static instances.
enum class DexState { NeverMet, Owned, MetNotOwned };
DexState DexStateOf(const DinoDataSO* species, DinoDexManager* dex = nullptr, PlayerDinoManager* owned = nullptr);
