#pragma once
// What the simulation asks of the scene's panel hub: open a panel, show a
// reward pop-up or a dino confirmation, close panels, fade the canvas out
// and back. The UI's hub (ui/GeneralCanvasManager.h) implements it and,
// once made, is what PanelHub::Current() finds, so the simulation opens
// panels without knowing the UI. Every call runs at once, on the hub itself.
//
//   if (PanelHub* hub = PanelHub::Current()) hub->OpenNotEnoughCurrency();
#include <string>
#include <vector>

#include "core/data/QuestEnums.h"
#include "core/data/RewardData.h"
#include "core/hub/DinoConfirmDialog.h"
#include "engine/runtime/Runtime.h"

class ScenePortalSO;
class ShopItemDataSO_FarmSlot;
class ShopItemDataSO_ShelterSlot;
// A simulation object the hub only hands on to its panel.
class ExplorationPortal;

class PanelHub : public eng::Component {
 public:
  // The running scene's hub; null when it has none.
  static PanelHub* Current() { return current_ ? current_() : nullptr; }
  // How Current() finds the hub; the UI's hub sets it.
  static void SetCurrentSource(PanelHub* (*source)()) { current_ = source; }

  // Raised after a panel of most kinds was shown and filled.
  eng::Event<> OnAnyPanelOpened;

  // ---- panels ---------------------------------------------------------------
  virtual void OpenNotEnoughCurrency() = 0;
  virtual void OpenDailyReward() = 0;
  virtual void OpenPortalDestinationPanel(const std::vector<const ScenePortalSO*>& destination,
                                          ExplorationPortal* portal) = 0;
  virtual void OpenDinoAssistSelector() = 0;
  virtual void OpenPanelUnlockShelter(const ShopItemDataSO_ShelterSlot* shelterSlot) = 0;
  virtual void OpenPanelShelter(const ShopItemDataSO_ShelterSlot* shelterIndex) = 0;
  virtual void OpenPanelShelterFeedbox(const ShopItemDataSO_ShelterSlot* index) = 0;
  virtual void OpenPanelUnlockFarm(const ShopItemDataSO_FarmSlot* farmEntityShopItem) = 0;
  virtual void OpenUIFarmProduction(const ShopItemDataSO_FarmSlot* farmIndex) = 0;
  // The incubator shop, shown but unfilled: the caller fills it.
  virtual eng::GameObject* OpenEggIncubatorShop() = 0;
  // The dialog, shown with the dino; null when it could not be made.
  virtual DinoConfirmDialog* ConfirmButchDino(OwnedDinoPtr dino) = 0;
  virtual DinoConfirmDialog* ConfirmEvoDino(OwnedDinoPtr dino) = 0;

  // ---- reward pop-ups: a new one on every call --------------------------------
  virtual void PopUpReward(const RewardData& rewardData) = 0;
  virtual void PopUpReward(const std::string& titleReward, const std::string& iconReward, int amount) = 0;

  // ---- close and hide ---------------------------------------------------------
  virtual void ClosePanel(PANEL_TO_CLOSE panelType) = 0;
  virtual void HideCanvas() = 0;
  virtual void ShowCanvas() = 0;

 private:
  static inline PanelHub* (*current_)() = nullptr;
};
