#pragma once
// The scene's panel hub. Gameplay code never builds a panel itself: every
// panel, reward pop-up and confirmation dialog is opened here, made from
// the hub's template for that kind as a child of the hub.
//
// "Reused" kinds are made on first use and shown again later (an instance
// that was destroyed is made anew); pop-ups, the language and name panels,
// stacked shops and currency shops are new on every call. A panel takes its
// data by implementing PanelData (ui/PanelData.h); a kind whose template is
// not set logs "PANEL TEMPLATE MISSING: <operation>" and opens nothing.
//
//   GeneralCanvasManager::instance->OpenNotEnoughCurrency();
//   GeneralCanvasManager::instance->PopUpReward(reward);
//   UIConfirmDino* ask = hub->ConfirmButchDino(dino);
//   ask->OnConfirmAccepted.Subscribe(...);
#include <string>
#include <vector>

#include "core/data/Cost.h"
#include "core/data/QuestEnums.h"
#include "core/data/RewardData.h"
#include "core/hub/PanelHub.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "ranch/OwnedDino.h"
#include "ui/UIConfirmDino.h"

class ExplorationPortal;
class ItemData;
class DinoDataSO;
class SkinDataSO;
class ScenePortalSO;
class ShopDataSO;
class ShopItemDataSO_FarmSlot;
class ShopItemDataSO_ShelterSlot;
class UIPlayerToolSelection;

// The simulation reaches the hub as its PanelHub (core/hub/PanelHub.h).
class GeneralCanvasManager : public PanelHub {
 public:
  static inline eng::Handle<GeneralCanvasManager> instance;

  // Makes `instance` the hub that PanelHub::Current() finds.
  GeneralCanvasManager();

  eng::Handle<eng::CanvasGroup> canvasGroup;
  // The dialogue panel of this canvas; read by the cut-scene runner.
  eng::Handle<eng::GameObject> dialogueUGUI;

  // ---- templates, one per panel kind ---------------------------------
  eng::TemplateRef panelRedeemCodeTemplate, inventoryBagTemplate, playerToolSelectionTemplate, portalTemplate,
      dinoAssistSelectorTemplate, panelShopTemplate, currencyShopTemplate, upgradeToolTemplate, equipSkinToolTemplate,
      panelSettingTemplate, selectLanguageTemplate, watchAdEnergyTemplate, popUpRewardTemplate, inputPlayerNameTemplate,
      panelBattlePassTemplate, questTrackerTemplate, achievementTemplate, dinoAssistActionPanelTemplate,
      feedDinoAssistTemplate, dinoDexTemplate, notEnoughCurrencyTemplate, unlockShelterSlotTemplate, shelterTemplate,
      shelterFeedboxTemplate, unlockFarmSlotTemplate, farmProductionTemplate, farmSelectDinoToWorkTemplate,
      dailyRewardTemplate, unlockKandangTemplate, eggIncubatorShopTemplate, confirmDinoButchTemplate,
      confirmDinoEvoTemplate;

  // ---- the live instance of each reused kind (empty until first use) ----
  eng::Handle<eng::GameObject> currentPortal, currentDinoAssistSelector, currentUIInventoryBag, currentUIDailyReward,
      currentUIUnlockKandang, currentUIEggIncubatorShop, currentUIPanelShop, currentUIPanelUpgradeTool,
      currentUIPanelEquipSkinTool, currentUIPanelSetting, currentUIWatchAdEnergy, currentUIPanelBattlePass,
      currentUIQuestTracker, currentUIAchievement, currentUIDinoAssistActionPanel, currentUIFeedDinoAssist,
      currentUIDinoDex, currentUINotEnoughCurrency, currentUIPanelUnlockShelterSlot, currentUIShelter,
      currentUIShelterFeedbox, currentPanelUnlockFarmSlot, currentUIFarmProduction, currentUIFarmSelectDinoToWork,
      currentPanelRedeemCode;
  eng::Handle<UIPlayerToolSelection> currentPlayerToolSelection;
  eng::Handle<UIConfirmDino> currentUIConfirmDinoButch, currentUIConfirmDinoEvo;

  // ---- open --------------------------------------------------------------
  void OpenPanelRedeemCode();
  void OpenInventoryBag();
  void OpenToolSelection();
  void OpenPortalDestinationPanel(const std::vector<const ScenePortalSO*>& destination, ExplorationPortal* portal);
  void OpenDinoAssistSelector();
  // A stacking shop is a new panel each time, removed again when closed.
  void OpenShopPanel(const ShopDataSO* shopData, bool isAbleToStackOver);
  void OpenShopCurrencyPanel(const ShopDataSO* shopData);
  void OpenUpgradeToolPanel();
  void OpenEquipSkinToolPanel();
  void OpenPanelSetting();
  void OpenPanelSelectLanguage();
  void OpenWatchAdEnergy();
  void OpenPanelInputPlayerName();
  void OpenPanelBattlePass();
  void OpenPanelQuestTracker();
  void OpenAchievementPanel();
  void OpenDinoAssistActionPanel();
  void OpenFeedDinoAssist();
  void OpenFeedSelectedDino(OwnedDinoPtr dinoStatus);
  void OpenDinoDex();
  // Shows the not-enough-currency panel (made once, shown again later).
  virtual void OpenNotEnoughCurrency();
  void OpenPanelTopUpCurrency() {}  // nothing opens a top-up here
  void OpenPanelUnlockShelter(const ShopItemDataSO_ShelterSlot* shelterSlot);
  void OpenPanelShelter(const ShopItemDataSO_ShelterSlot* shelterIndex);
  void OpenPanelShelterFeedbox(const ShopItemDataSO_ShelterSlot* index);
  void OpenPanelUnlockFarm(const ShopItemDataSO_FarmSlot* farmEntityShopItem);
  void OpenUIFarmProduction(const ShopItemDataSO_FarmSlot* farmIndex);
  void OpenUIFarmSelectDinoToWork(const ShopItemDataSO_FarmSlot* farmIndex);
  void OpenDailyReward();
  // The panel object, shown; null when it could not be made.
  eng::GameObject* OpenUnlockKandang();
  // The incubator shop, shown but unfilled: the caller fills it.
  virtual eng::GameObject* OpenEggIncubatorShop();
  // The dialog, shown with the dino; the caller listens to its answer.
  UIConfirmDino* ConfirmButchDino(OwnedDinoPtr dino);
  UIConfirmDino* ConfirmEvoDino(OwnedDinoPtr dino);

  // ---- reward pop-ups: a new one on every call ----------------------------
  virtual void PopUpReward(const RewardData& rewardData);
  void PopUpReward(Cost rewardData);
  void PopUpReward(const ItemData* itemData, int amount);
  void PopUpReward(const DinoDataSO* dinoData, int amount);
  void PopUpReward(const SkinDataSO* skinData, int amount);
  virtual void PopUpReward(const std::string& titleReward, const std::string& iconReward, int amount);

  // ---- close and hide ----------------------------------------------------
  // Hides the panels of one kind that exist (a completed quest closes the
  // panel it was done in; the gacha closes the reused shop).
  virtual void ClosePanel(PANEL_TO_CLOSE panelType);
  // Fades the panels and the HUD out (and back) around the gacha scene.
  void HideCanvas();
  void ShowCanvas();
  // Any panel, pop-up or dialog of this hub is on screen: the view behind
  // it must not turn.
  bool IsAnyPanelShown() const;

  void Awake() override;
  static void Reflect(eng::FieldList<GeneralCanvasManager>& f);

 protected:
  void RaisePanelOpened() {
    if (OnAnyPanelOpened.HasListeners()) OnAnyPanelOpened.Invoke();
  }

 private:
  // Makes the reused instance when it is missing, stores and shows it.
  eng::GameObject* OpenReused(eng::Handle<eng::GameObject>& current, const eng::TemplateRef& tmpl, const char* op);
  // A fresh instance; shown by the hub only when `activate` is set.
  eng::GameObject* MakeNew(const eng::TemplateRef& tmpl, const char* op, bool activate);
  UIConfirmDino* OpenConfirm(eng::Handle<UIConfirmDino>& current, const eng::TemplateRef& tmpl, const char* op,
                             OwnedDinoPtr dino);
  // A new pop-up for one prize, handed the prize.
  template <class... Args, class... Given>
  void PopUp(const char* op, Given&&... args);
  static void Hide(const eng::Handle<eng::GameObject>& panel);
  void SetCanvasShown(bool shown);
};
