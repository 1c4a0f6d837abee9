/*
 * Builds the hub's panels from their templates and shows, fills and hides them. An open operation
 * either goes through OpenReused, which keeps one instance per kind in a handle, or calls MakeNew
 * for a fresh child of the hub. Where a panel takes data, HandPanelData passes it on after the
 * panel is made, and some operations then raise OnAnyPanelOpened as their last step. The handles
 * are the shared state: ClosePanel reaches panels only through them, so panels made fresh on each
 * call are out of its reach. IsAnyPanelShown walks the hub's children instead and so counts both
 * sorts.
 */
#include "ui/GeneralCanvasManager.h"

#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "core/data/ScenePortalSO.h"
#include "core/data/ShopDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "core/data/SkinKinds.h"
#include "player/PlayerManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ui/DestroyWhenHidden.h"
#include "ui/PanelData.h"
#include "ui/UIConfirmDino.h"
#include "ui/hud/UIPlayerToolSelection.h"

// The `current...` handles are left out because they are filled at run time by the open
// operations. Each Callable takes no argument and returns nothing; operations that need a shop, a
// slot or a dino are reached from code instead.
void GeneralCanvasManager::Reflect(eng::FieldList<GeneralCanvasManager>& f) {
  using G = GeneralCanvasManager;
  f.Field("canvasGroup", &G::canvasGroup)
      .Field("dialogueUGUI", &G::dialogueUGUI)
      .Field("panelRedeemCodeTemplate", &G::panelRedeemCodeTemplate)
      .Field("inventoryBagTemplate", &G::inventoryBagTemplate)
      .Field("playerToolSelectionTemplate", &G::playerToolSelectionTemplate)
      .Field("portalTemplate", &G::portalTemplate)
      .Field("dinoAssistSelectorTemplate", &G::dinoAssistSelectorTemplate)
      .Field("panelShopTemplate", &G::panelShopTemplate)
      .Field("currencyShopTemplate", &G::currencyShopTemplate)
      .Field("upgradeToolTemplate", &G::upgradeToolTemplate)
      .Field("equipSkinToolTemplate", &G::equipSkinToolTemplate)
      .Field("panelSettingTemplate", &G::panelSettingTemplate)
      .Field("selectLanguageTemplate", &G::selectLanguageTemplate)
      .Field("watchAdEnergyTemplate", &G::watchAdEnergyTemplate)
      .Field("popUpRewardTemplate", &G::popUpRewardTemplate)
      .Field("inputPlayerNameTemplate", &G::inputPlayerNameTemplate)
      .Field("panelBattlePassTemplate", &G::panelBattlePassTemplate)
      .Field("questTrackerTemplate", &G::questTrackerTemplate)
      .Field("achievementTemplate", &G::achievementTemplate)
      .Field("dinoAssistActionPanelTemplate", &G::dinoAssistActionPanelTemplate)
      .Field("feedDinoAssistTemplate", &G::feedDinoAssistTemplate)
      .Field("dinoDexTemplate", &G::dinoDexTemplate)
      .Field("notEnoughCurrencyTemplate", &G::notEnoughCurrencyTemplate)
      .Field("unlockShelterSlotTemplate", &G::unlockShelterSlotTemplate)
      .Field("shelterTemplate", &G::shelterTemplate)
      .Field("shelterFeedboxTemplate", &G::shelterFeedboxTemplate)
      .Field("unlockFarmSlotTemplate", &G::unlockFarmSlotTemplate)
      .Field("farmProductionTemplate", &G::farmProductionTemplate)
      .Field("farmSelectDinoToWorkTemplate", &G::farmSelectDinoToWorkTemplate)
      .Field("dailyRewardTemplate", &G::dailyRewardTemplate)
      .Field("unlockKandangTemplate", &G::unlockKandangTemplate)
      .Field("eggIncubatorShopTemplate", &G::eggIncubatorShopTemplate)
      .Field("confirmDinoButchTemplate", &G::confirmDinoButchTemplate)
      .Field("confirmDinoEvoTemplate", &G::confirmDinoEvoTemplate)
      // Scene buttons open these directly.
      .Callable("OpenPanelRedeemCode", &G::OpenPanelRedeemCode)
      .Callable("OpenInventoryBag", &G::OpenInventoryBag)
      .Callable("OpenToolSelection", &G::OpenToolSelection)
      .Callable("OpenDinoAssistSelector", &G::OpenDinoAssistSelector)
      .Callable("OpenUpgradeToolPanel", &G::OpenUpgradeToolPanel)
      .Callable("OpenEquipSkinToolPanel", &G::OpenEquipSkinToolPanel)
      .Callable("OpenPanelSetting", &G::OpenPanelSetting)
      .Callable("OpenPanelSelectLanguage", &G::OpenPanelSelectLanguage)
      .Callable("OpenWatchAdEnergy", &G::OpenWatchAdEnergy)
      .Callable("OpenPanelInputPlayerName", &G::OpenPanelInputPlayerName)
      .Callable("OpenPanelBattlePass", &G::OpenPanelBattlePass)
      .Callable("OpenPanelQuestTracker", &G::OpenPanelQuestTracker)
      .Callable("OpenAchievementPanel", &G::OpenAchievementPanel)
      .Callable("OpenDinoAssistActionPanel", &G::OpenDinoAssistActionPanel)
      .Callable("OpenFeedDinoAssist", &G::OpenFeedDinoAssist)
      .Callable("OpenDinoDex", &G::OpenDinoDex)
      .Callable("OpenNotEnoughCurrency", &G::OpenNotEnoughCurrency)
      .Callable("OpenDailyReward", &G::OpenDailyReward)
      .Callable("HideCanvas", &G::HideCanvas)
      .Callable("ShowCanvas", &G::ShowCanvas);
}

// Registers a function rather than a pointer to this object, so the source reads `instance` afresh
// whenever it is called. The handle is claimed only in Awake; a lookup between construction and
// Awake gets whatever the handle held before.
GeneralCanvasManager::GeneralCanvasManager() {
  PanelHub::SetCurrentSource([]() -> PanelHub* { return instance.get(); });
}

void GeneralCanvasManager::Awake() { eng::ClaimSceneSingleton(this, instance); }

// ---- making panels ----------------------------------------------------------

eng::GameObject* GeneralCanvasManager::MakeNew(const eng::TemplateRef& tmpl, const char* op, bool activate) {
  if (tmpl.empty()) {
    // Panels arrive one by one; a kind without its template opens nothing.
    eng::Log::Warning(std::string("PANEL TEMPLATE MISSING: ") + op);
    // Null means "nothing opened" to the callers. OpenReused then leaves its handle empty, so the
    // next call tries again and logs again.
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(tmpl, &transform());
  // Without `activate` the instance keeps the active state stored in its template. OpenReused and
  // OpenConfirm show it themselves afterwards; the pop-ups and the language and name panels depend
  // on the stored state.
  if (go && activate) go->SetActive(true);
  return go;
}

eng::GameObject* GeneralCanvasManager::OpenReused(eng::Handle<eng::GameObject>& current, const eng::TemplateRef& tmpl,
                                                  const char* op) {
  // The template is consulted only while no live instance exists. On the first call MakeNew fills
  // the handle and the panel is shown below; on a second call the handle is still set, so the same
  // object is merely activated again, with whatever state it kept. Activation is left to the
  // shared step below so that new and old instances are shown the same way.
  if (!current) current = MakeNew(tmpl, op, false);
  eng::GameObject* go = current.get();
  if (go) go->SetActive(true);
  return go;
}

// Tests activeInHierarchy, so nothing counts as shown while the hub's own object is inactive.
// HideCanvas changes only the look and the buttons, so a panel that was open before it still
// counts as shown. Any other active object placed directly under the hub would count as well.
bool GeneralCanvasManager::IsAnyPanelShown() const {
  // Every panel is made under the hub, so a shown child is an open panel.
  for (const eng::Transform* child : transform().children())
    if (child->gameObject()->activeInHierarchy()) return true;
  return false;
}

// Only deactivates, and does nothing for an empty handle. The object and its handle survive, which
// is what lets the next OpenReused bring the same panel back.
void GeneralCanvasManager::Hide(const eng::Handle<eng::GameObject>& panel) {
  if (eng::GameObject* go = panel.get()) go->SetActive(false);
}

// ---- open operations --------------------------------------------------------

void GeneralCanvasManager::OpenPanelRedeemCode() {
  // The event is raised only if there is a panel to show, but on every such call, even when the
  // panel was already open. The other operations written this way behave alike.
  if (OpenReused(currentPanelRedeemCode, panelRedeemCodeTemplate, "OpenPanelRedeemCode")) RaisePanelOpened();
}

void GeneralCanvasManager::OpenInventoryBag() {
  if (OpenReused(currentUIInventoryBag, inventoryBagTemplate, "OpenInventoryBag")) RaisePanelOpened();
}

void GeneralCanvasManager::OpenToolSelection() {
  // The handle holds the component rather than the object, so OpenReused does not fit and its
  // steps are repeated here. The component must sit on the template's root, since GetComponent is
  // asked of the made object itself; without it the event is not raised.
  if (!currentPlayerToolSelection) {
    eng::GameObject* made = MakeNew(playerToolSelectionTemplate, "OpenToolSelection", false);
    currentPlayerToolSelection = made ? made->GetComponent<UIPlayerToolSelection>() : nullptr;
    if (!currentPlayerToolSelection) return;
  }
  currentPlayerToolSelection->gameObject()->SetActive(true);
  RaisePanelOpened();
}

void GeneralCanvasManager::OpenPortalDestinationPanel(const std::vector<const ScenePortalSO*>& destination,
                                                      ExplorationPortal* portal) {
  eng::GameObject* go = OpenReused(currentPortal, portalTemplate, "OpenPortalDestinationPanel");
  // The type arguments must be spelled out: they select which PanelData interface is searched for,
  // and the panel has to implement exactly that one, including the const reference. No null check
  // is needed before this call, because HandPanelData returns false for a null panel.
  HandPanelData<const std::vector<const ScenePortalSO*>&, ExplorationPortal*>(go, destination, portal);
}

void GeneralCanvasManager::OpenDinoAssistSelector() {
  // Some kinds, this one among them, are shown without raising OnAnyPanelOpened, so a listener
  // cannot count on hearing of every panel.
  OpenReused(currentDinoAssistSelector, dinoAssistSelectorTemplate, "OpenDinoAssistSelector");
}

void GeneralCanvasManager::OpenShopPanel(const ShopDataSO* shopData, bool isAbleToStackOver) {
  eng::GameObject* go = nullptr;
  // The stacked branch never touches currentUIPanelShop. With the reused shop open, a call with
  // true puts a second shop under the hub, and closing that one leaves the first as it was.
  if (isAbleToStackOver) {
    go = MakeNew(panelShopTemplate, "OpenShopPanel", true);
    // A stacked shop is nobody's to reuse: closing it removes it, so
    // shops opened over one another do not pile up under the hub.
    if (go) go->AddComponent<DestroyWhenHidden>();
  } else {
    // No DestroyWhenHidden here: this instance has to outlive being hidden so that it can be shown
    // again.
    go = OpenReused(currentUIPanelShop, panelShopTemplate, "OpenShopPanel");
  }
  if (!go) return;
  // Runs on every call, so a reused shop receives the newly given shopData rather than keeping the
  // last one. The event comes after it, so listeners run once the panel has its data.
  HandPanelData<const ShopDataSO*>(go, shopData);
  RaisePanelOpened();
}

void GeneralCanvasManager::OpenShopCurrencyPanel(const ShopDataSO* shopData) {
  eng::GameObject* go = MakeNew(currencyShopTemplate, "OpenShopCurrencyPanel", true);
  if (!go) return;
  go->AddComponent<DestroyWhenHidden>();
  HandPanelData<const ShopDataSO*>(go, shopData);
  RaisePanelOpened();
}

void GeneralCanvasManager::OpenUpgradeToolPanel() {
  if (OpenReused(currentUIPanelUpgradeTool, upgradeToolTemplate, "OpenUpgradeToolPanel")) RaisePanelOpened();
}

void GeneralCanvasManager::OpenEquipSkinToolPanel() {
  if (OpenReused(currentUIPanelEquipSkinTool, equipSkinToolTemplate, "OpenEquipSkinToolPanel")) RaisePanelOpened();
}

void GeneralCanvasManager::OpenPanelSetting() {
  if (OpenReused(currentUIPanelSetting, panelSettingTemplate, "OpenPanelSetting")) RaisePanelOpened();
}

void GeneralCanvasManager::OpenPanelSelectLanguage() {
  // The result is not stored, so the hub has no handle through which to hide or reuse this panel
  // later.
  MakeNew(selectLanguageTemplate, "OpenPanelSelectLanguage", false);
}

void GeneralCanvasManager::OpenWatchAdEnergy() {
  OpenReused(currentUIWatchAdEnergy, watchAdEnergyTemplate, "OpenWatchAdEnergy");
}

void GeneralCanvasManager::OpenPanelInputPlayerName() {
  MakeNew(inputPlayerNameTemplate, "OpenPanelInputPlayerName", false);
}

void GeneralCanvasManager::OpenPanelBattlePass() {
  OpenReused(currentUIPanelBattlePass, panelBattlePassTemplate, "OpenPanelBattlePass");
}

void GeneralCanvasManager::OpenPanelQuestTracker() {
  if (OpenReused(currentUIQuestTracker, questTrackerTemplate, "OpenPanelQuestTracker")) RaisePanelOpened();
}

void GeneralCanvasManager::OpenAchievementPanel() {
  if (OpenReused(currentUIAchievement, achievementTemplate, "OpenAchievementPanel")) RaisePanelOpened();
}

void GeneralCanvasManager::OpenDinoAssistActionPanel() {
  if (OpenReused(currentUIDinoAssistActionPanel, dinoAssistActionPanelTemplate, "OpenDinoAssistActionPanel"))
    RaisePanelOpened();
}

void GeneralCanvasManager::OpenFeedDinoAssist() {
  PlayerDinoManager* dinos = PlayerDinoManager::instance.get();
  // Without a dino manager the feed panel still opens, and a null dino is handed to it; its
  // receiver has to cope with that.
  OpenFeedSelectedDino(dinos ? dinos->selectedAssistDino : nullptr);
}

void GeneralCanvasManager::OpenFeedSelectedDino(OwnedDinoPtr dinoStatus) {
  eng::GameObject* go = OpenReused(currentUIFeedDinoAssist, feedDinoAssistTemplate, "OpenFeedSelectedDino");
  if (!go) return;
  HandPanelData<OwnedDinoPtr>(go, std::move(dinoStatus));
  RaisePanelOpened();
}

void GeneralCanvasManager::OpenDinoDex() {
  if (OpenReused(currentUIDinoDex, dinoDexTemplate, "OpenDinoDex")) RaisePanelOpened();
}

void GeneralCanvasManager::OpenNotEnoughCurrency() {
  OpenReused(currentUINotEnoughCurrency, notEnoughCurrencyTemplate, "OpenNotEnoughCurrency");
}

void GeneralCanvasManager::OpenPanelUnlockShelter(const ShopItemDataSO_ShelterSlot* shelterSlot) {
  eng::GameObject* go =
      OpenReused(currentUIPanelUnlockShelterSlot, unlockShelterSlotTemplate, "OpenPanelUnlockShelter");
  HandPanelData<const ShopItemDataSO_ShelterSlot*>(go, shelterSlot);
}

// Despite its name, shelterIndex is a pointer to the slot's shop item, not a number. The same goes
// for `index` and `farmIndex` in the operations below.
void GeneralCanvasManager::OpenPanelShelter(const ShopItemDataSO_ShelterSlot* shelterIndex) {
  eng::GameObject* go = OpenReused(currentUIShelter, shelterTemplate, "OpenPanelShelter");
  if (!go) return;
  HandPanelData<const ShopItemDataSO_ShelterSlot*>(go, shelterIndex);
  RaisePanelOpened();
}

void GeneralCanvasManager::OpenPanelShelterFeedbox(const ShopItemDataSO_ShelterSlot* index) {
  eng::GameObject* go = OpenReused(currentUIShelterFeedbox, shelterFeedboxTemplate, "OpenPanelShelterFeedbox");
  if (!go) return;
  HandPanelData<const ShopItemDataSO_ShelterSlot*>(go, index);
  RaisePanelOpened();
}

void GeneralCanvasManager::OpenPanelUnlockFarm(const ShopItemDataSO_FarmSlot* farmEntityShopItem) {
  eng::GameObject* go = OpenReused(currentPanelUnlockFarmSlot, unlockFarmSlotTemplate, "OpenPanelUnlockFarm");
  if (!go) return;
  HandPanelData<const ShopItemDataSO_FarmSlot*>(go, farmEntityShopItem);
  RaisePanelOpened();
}

// The production and select-dino panels have separate handles and opening one does not hide the
// other, so both can be up at once. ClosePanel(FARM) therefore hides both.
void GeneralCanvasManager::OpenUIFarmProduction(const ShopItemDataSO_FarmSlot* farmIndex) {
  eng::GameObject* go = OpenReused(currentUIFarmProduction, farmProductionTemplate, "OpenUIFarmProduction");
  if (!go) return;
  HandPanelData<const ShopItemDataSO_FarmSlot*>(go, farmIndex);
  RaisePanelOpened();
}

void GeneralCanvasManager::OpenUIFarmSelectDinoToWork(const ShopItemDataSO_FarmSlot* farmIndex) {
  eng::GameObject* go =
      OpenReused(currentUIFarmSelectDinoToWork, farmSelectDinoToWorkTemplate, "OpenUIFarmSelectDinoToWork");
  if (!go) return;
  HandPanelData<const ShopItemDataSO_FarmSlot*>(go, farmIndex);
  RaisePanelOpened();
}

void GeneralCanvasManager::OpenDailyReward() {
  OpenReused(currentUIDailyReward, dailyRewardTemplate, "OpenDailyReward");
}

eng::GameObject* GeneralCanvasManager::OpenUnlockKandang() {
  return OpenReused(currentUIUnlockKandang, unlockKandangTemplate, "OpenUnlockKandang");
}

eng::GameObject* GeneralCanvasManager::OpenEggIncubatorShop() {
  return OpenReused(currentUIEggIncubatorShop, eggIncubatorShopTemplate, "OpenEggIncubatorShop");
}

UIConfirmDino* GeneralCanvasManager::OpenConfirm(eng::Handle<UIConfirmDino>& current, const eng::TemplateRef& tmpl,
                                                 const char* op, OwnedDinoPtr dino) {
  if (!current) {
    eng::GameObject* go = MakeNew(tmpl, op, false);
    // The search includes inactive children, because the instance has not been shown yet and its
    // template may be stored inactive.
    current = go ? go->GetComponentInChildren<UIConfirmDino>(true) : nullptr;
    // Tells two failures apart: if `go` is null, MakeNew has already dealt with it, so this
    // reports only an instance that was made but carries no dialog.
    if (go && !current) eng::Log::Error(std::string("PANEL TEMPLATE HAS NO UIConfirmDino: ") + tmpl.key);
  }
  UIConfirmDino* dialog = current.get();
  if (!dialog) return nullptr;
  // Shows the object that carries the dialog, which may be a child of the made instance. In that
  // case the template's root must be stored active for the dialog to be visible.
  dialog->gameObject()->SetActive(true);
  dialog->Set(std::move(dino));
  return dialog;
}

UIConfirmDino* GeneralCanvasManager::ConfirmButchDino(OwnedDinoPtr dino) {
  // The butcher and evolution dialogs keep separate handles, so opening one does not replace the
  // dino shown in the other.
  return OpenConfirm(currentUIConfirmDinoButch, confirmDinoButchTemplate, "ConfirmButchDino", std::move(dino));
}

UIConfirmDino* GeneralCanvasManager::ConfirmEvoDino(OwnedDinoPtr dino) {
  return OpenConfirm(currentUIConfirmDinoEvo, confirmDinoEvoTemplate, "ConfirmEvoDino", std::move(dino));
}

// ---- reward pop-ups ---------------------------------------------------------

template <class... Args, class... Given>
void GeneralCanvasManager::PopUp(const char* op, Given&&... args) {
  // Shown because its template is stored active; it removes itself.
  eng::GameObject* go = MakeNew(popUpRewardTemplate, op, false);
  // Args fixes the receiver's interface while Given only forwards the values. PopUp<const
  // ItemData*, int> called with an item and 5 looks for PanelData<const ItemData*, int> and calls
  // Set(item, 5). A null `go` skips the error, since that case was logged when making it failed.
  if (go && !HandPanelData<Args...>(go, std::forward<Given>(args)...))
    eng::Log::Error(std::string("REWARD POP-UP TAKES NO DATA OF ") + op);
}

void GeneralCanvasManager::PopUpReward(const RewardData& rewardData) {
  // Hands over a copy taken before the pop-up is made, so code that runs while it is built cannot
  // alter the prize through the caller's object. The copy lives only until this statement ends; a
  // receiver that needs it later must keep its own.
  PopUp<const RewardData&>("PopUpReward(RewardData)", RewardData(rewardData));
}
void GeneralCanvasManager::PopUpReward(Cost rewardData) { PopUp<Cost>("PopUpReward(Cost)", rewardData); }
void GeneralCanvasManager::PopUpReward(const ItemData* itemData, int amount) {
  PopUp<const ItemData*, int>("PopUpReward(ItemData)", itemData, amount);
}
void GeneralCanvasManager::PopUpReward(const DinoDataSO* dinoData, int amount) {
  PopUp<const DinoDataSO*, int>("PopUpReward(DinoDataSO)", dinoData, amount);
}
void GeneralCanvasManager::PopUpReward(const SkinDataSO* skinData, int amount) {
  PopUp<const SkinDataSO*, int>("PopUpReward(SkinDataSO)", skinData, amount);
}
void GeneralCanvasManager::PopUpReward(const std::string& titleReward, const std::string& iconReward, int amount) {
  PopUp<const std::string&, const std::string&, int>("PopUpReward(title)", titleReward, iconReward, amount);
}

// ---- close and hide ---------------------------------------------------------

void GeneralCanvasManager::ClosePanel(PANEL_TO_CLOSE panelType) {
  // Works only on the reused instances, and Hide skips kinds not opened yet. Panels with no case
  // here, such as the inventory bag or the equip-skin panel, cannot be closed this way.
  switch (panelType) {
    case PANEL_TO_CLOSE::SHELTER:
      Hide(currentUIShelter);
      break;
    case PANEL_TO_CLOSE::SHELTER_FEEDBOX:
      Hide(currentUIShelterFeedbox);
      break;
    case PANEL_TO_CLOSE::SHOP:
      Hide(currentUIPanelShop);  // stacked and currency shops stay
      break;
    case PANEL_TO_CLOSE::FARM:
      Hide(currentUIFarmProduction);
      Hide(currentUIFarmSelectDinoToWork);
      break;
    case PANEL_TO_CLOSE::BLACKSMITH:
      Hide(currentUIPanelUpgradeTool);
      break;
    // Shares the production panel with FARM but pairs it with the feed panel; the select-dino
    // panel stays as it is.
    case PANEL_TO_CLOSE::FEED_DINO_FARM:
      Hide(currentUIFarmProduction);
      Hide(currentUIFeedDinoAssist);
      break;
    case PANEL_TO_CLOSE::NONE:
    default:
      break;
  }
}

// Sets fixed values instead of restoring earlier ones: a group at alpha 0.5 before hiding comes
// back at 1. Calls are not counted either, so one ShowCanvas undoes any number of HideCanvas
// calls.
void GeneralCanvasManager::SetCanvasShown(bool shown) {
  // Ray blocking stays as it is: only the look and the buttons go.
  auto apply = [shown](eng::CanvasGroup* g) {
    if (!g) return;
    g->alpha = shown ? 1.0f : 0.0f;
    g->interactable = shown;
  };
  apply(canvasGroup.get());
  // The HUD belongs to the player, so it is looked up on each call; with no player present only
  // the hub's own group changes.
  if (PlayerManager* player = PlayerManager::instance.get()) apply(player->playerCanvas.get());
}

void GeneralCanvasManager::HideCanvas() { SetCanvasShown(false); }
void GeneralCanvasManager::ShowCanvas() { SetCanvasShown(true); }
