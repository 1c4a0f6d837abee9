#pragma once
// The scene's panel hub. Gameplay code opens panels and reward pop-ups only
// through it. Until the panels exist the operations do nothing; each is
// virtual so the panels can be filled in (and stood in for) one by one.
#include <string>

#include "core/data/QuestEnums.h"
#include "economy/RewardData.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class UIPlayerToolSelection;
class UIConfirmDino;
class ShopItemDataSO_FarmSlot;
class ShopItemDataSO_ShelterSlot;

class GeneralCanvasManager : public eng::Component {
 public:
  static inline eng::Handle<GeneralCanvasManager> instance;

  // The tool wheel: made from its template on first use unless one is set.
  eng::TemplateRef playerToolSelectionTemplate;
  eng::Handle<UIPlayerToolSelection> currentPlayerToolSelection;
  eng::Event<> OnAnyPanelOpened;

  // Shows the not-enough-currency panel (made once, shown again later).
  virtual void OpenNotEnoughCurrency() {}
  // A new reward pop-up for a whole record, or for a free title and icon.
  virtual void PopUpReward(const RewardData& /*rewardData*/) {}
  virtual void PopUpReward(const std::string& /*titleReward*/, const std::string& /*iconReward*/, int /*amount*/) {}
  // Hides the panels of one kind (a completed quest closes the panel it was done in).
  virtual void ClosePanel(PANEL_TO_CLOSE /*panelType*/) {}

  virtual void OpenToolSelection();
  // Panels the HUD opens that are not in the game yet: each logs a warning.
  virtual void OpenInventoryBag() { Missing("inventory bag"); }
  virtual void OpenPanelSetting() { Missing("settings"); }
  virtual void OpenPanelQuestTracker() { Missing("quest tracker"); }
  virtual void OpenAchievementPanel() { Missing("achievement"); }
  virtual void OpenPanelRedeemCode() { Missing("redeem code"); }
  virtual void OpenWatchAdEnergy() { Missing("add energy"); }
  virtual void OpenPanelBattlePass() { Missing("battle pass"); }
  virtual void OpenDinoAssistSelector() { Missing("companion selector"); }
  // The ranch's panels, each for one pen or farm slot.
  virtual void OpenPanelUnlockShelter(const ShopItemDataSO_ShelterSlot* /*slot*/) {}
  virtual void OpenPanelShelter(const ShopItemDataSO_ShelterSlot* /*slot*/) {}
  virtual void OpenPanelShelterFeedbox(const ShopItemDataSO_ShelterSlot* /*slot*/) {}
  virtual void OpenPanelUnlockFarm(const ShopItemDataSO_FarmSlot* /*slot*/) {}
  virtual void OpenUIFarmProduction(const ShopItemDataSO_FarmSlot* /*slot*/) {}

  // The butcher and evolution questions about a pen dino; null when no
  // dialog could be shown.
  virtual UIConfirmDino* ConfirmButchDino(OwnedDinoPtr /*dino*/) { return nullptr; }
  virtual UIConfirmDino* ConfirmEvoDino(OwnedDinoPtr /*dino*/) { return nullptr; }
  // The incubator shop, shown but unfilled: the caller fills it.
  virtual eng::GameObject* OpenEggIncubatorShop() { return nullptr; }

  void Awake() override;
  static void Reflect(eng::FieldList<GeneralCanvasManager>& f);

 protected:
  void RaisePanelOpened() {
    if (OnAnyPanelOpened.HasListeners()) OnAnyPanelOpened.Invoke();
  }

 private:
  static void Missing(const char* panel);
};
