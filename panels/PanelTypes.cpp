/*
 * Enters the panel components in the engine's component registry, each under a text name. The work
 * is one flat run of Register calls behind a run-once flag, with no result and no other state.
 * Each call needs the complete class, which is why nearly every panel header is included here.
 * Some headers bring in more than one of the registered types, so the include list is shorter than
 * the list of calls, and a new component needs its own call even when its header is already
 * included.
 */
#include "panels/PanelTypes.h"

#include "engine/runtime/Registry.h"
#include "panels/FirstRunPanels.h"
#include "panels/InteractableOpenPanel.h"
#include "panels/UIAchievement.h"
#include "panels/UIAchievementTrackItem.h"
#include "panels/UIButtonItemSkin.h"
#include "panels/UIButtonSceneDestination.h"
#include "panels/UIChangePanelButton.h"
#include "panels/UIDailyReward.h"
#include "panels/UIEggIncubator.h"
#include "panels/UIEquipSkin.h"
#include "panels/UIFarmProduction.h"
#include "panels/UIFarm_ProductionTab.h"
#include "panels/UIFarm_SkinTab.h"
#include "panels/UIFeedCards.h"
#include "panels/UIInventoryBag.h"
#include "panels/UIItemDragable.h"
#include "panels/UINotEnoughCurrency.h"
#include "panels/UIPanelAddEnergy.h"
#include "panels/UIPanelBattlePass.h"
#include "panels/UIPanelShop.h"
#include "panels/UIPanelShop_ConfirmationBuy.h"
#include "panels/UIPanelUnlockFarmSlot.h"
#include "panels/UIPanelUnlockShelterSlot.h"
#include "panels/UIPopUpRewards.h"
#include "panels/UIPortalDestinationPanel.h"
#include "panels/UIQuestTrackItem.h"
#include "panels/UIQuestTracker.h"
#include "panels/UIRedeemCode.h"
#include "panels/UIRewardCard.h"
#include "panels/UISelectDinoToAssist.h"
#include "panels/UISelectDinoToWorkOnFarm.h"
#include "panels/UISettings.h"
#include "panels/UIShelter.h"
#include "panels/UIShelterFeedbox.h"
#include "panels/UIShelter_ActiveDinoInteract.h"
#include "panels/UIShelter_ProductionTab.h"
#include "panels/UIShelter_SelectDino.h"
#include "panels/UIShelter_SkinTab.h"
#include "panels/UIShopButton.h"
#include "panels/UIShopEggIncubator.h"
#include "panels/UIShopItem.h"
#include "panels/UIUnlockKandang.h"
#include "panels/UIUpgradeTool.h"
#include "panels/UI_HighlightQuest.h"
#include "panels/UI_InsertPlayerName.h"
#include "panels/UI_SelectLanguage.h"

void RegisterPanelTypes() {
  // The flag lives as long as the program, so a second call returns at once and no name is
  // registered twice from here. It is set before the first Register, so a call made during
  // registration would return too.
  static bool done = false;
  if (done) return;
  done = true;
  using eng::ComponentRegistry;
  // The template argument picks the class and the string is its registered name. The two are
  // spelled alike on every line here, but the compiler doesn't compare them: after a class is
  // renamed, an old string still builds.
  ComponentRegistry::Register<UIRewardCard>("UIRewardCard");
  // travel, settings and the first run
  ComponentRegistry::Register<UIButtonSceneDestination>("UIButtonSceneDestination");
  ComponentRegistry::Register<UIPortalDestinationPanel>("UIPortalDestinationPanel");
  ComponentRegistry::Register<UISettings>("UISettings");
  // This and UI_SelectLanguage on the next line are two separate classes with nearly the same
  // name, so swapping one for the other in a call would still compile.
  ComponentRegistry::Register<UISetting_SelectLanguage>("UISetting_SelectLanguage");
  ComponentRegistry::Register<UI_SelectLanguage>("UI_SelectLanguage");
  ComponentRegistry::Register<UI_InsertPlayerName>("UI_InsertPlayerName");
  ComponentRegistry::Register<UIChangePanelButton>("UIChangePanelButton");
  // No header is named after this type. It arrives through one of the other panel headers, as do
  // UIRewardBattlePass, UIDailyRewardCard and several more below.
  ComponentRegistry::Register<UIPriceHolder>("UIPriceHolder");
  // The whole class sits in its header. Its Start opens panels only while the player name is
  // empty, so having it in a scene does nothing on a named save.
  ComponentRegistry::Register<FirstRunPanels>("FirstRunPanels");
  // quests, achievements and redeem codes
  ComponentRegistry::Register<UIQuestTrackItem>("UIQuestTrackItem");
  ComponentRegistry::Register<UIQuestTracker>("UIQuestTracker");
  // The card is a component in its own right, separate from the list: UIAchievement::Generate
  // looks for this type in each copy of its cardTemplate and skips a copy that has none.
  ComponentRegistry::Register<UIAchievementTrackItem>("UIAchievementTrackItem");
  ComponentRegistry::Register<UIAchievement>("UIAchievement");
  ComponentRegistry::Register<UIRedeemCode>("UIRedeemCode");
  ComponentRegistry::Register<UI_HighlightQuest>("UI_HighlightQuest");
  // tools and skins
  ComponentRegistry::Register<UIUpgradeTool>("UIUpgradeTool");
  ComponentRegistry::Register<UIEquipSkin>("UIEquipSkin");
  // This one is a world object rather than a panel. It derives from InteractableObject, and its
  // Reflect takes in the base class's fields before adding onInteract.
  ComponentRegistry::Register<InteractableOpenPanel>("InteractableOpenPanel");
  // battle pass and daily rewards
  ComponentRegistry::Register<UIRewardBattlePass>("UIRewardBattlePass");
  ComponentRegistry::Register<UIBattlePassCheckPoint>("UIBattlePassCheckPoint");
  ComponentRegistry::Register<UIPanelBattlePass>("UIPanelBattlePass");
  ComponentRegistry::Register<UIDailyRewardCard>("UIDailyRewardCard");
  ComponentRegistry::Register<UIDailyReward>("UIDailyReward");
  ComponentRegistry::Register<UIEggIncubator>("UIEggIncubator");
  // companion, farm and worker
  ComponentRegistry::Register<UISelectDinoToAssist>("UISelectDinoToAssist");
  ComponentRegistry::Register<UIFarm_ProductionTab>("UIFarm_ProductionTab");
  ComponentRegistry::Register<UIFarm_SkinTab>("UIFarm_SkinTab");
  ComponentRegistry::Register<UIFarmProduction>("UIFarmProduction");
  ComponentRegistry::Register<UISelectDinoToWorkOnFarm>("UISelectDinoToWorkOnFarm");
  ComponentRegistry::Register<UIPopUpRewards>("UIPopUpRewards");
  ComponentRegistry::Register<UIShopItem>("UIShopItem");
  ComponentRegistry::Register<UIPanelShop_ConfirmationBuy>("UIPanelShop_ConfirmationBuy");
  ComponentRegistry::Register<UIPanelShop>("UIPanelShop");
  ComponentRegistry::Register<UIPanelAddEnergy>("UIPanelAddEnergy");
  ComponentRegistry::Register<UIPanelUnlockFarmSlot>("UIPanelUnlockFarmSlot");
  ComponentRegistry::Register<UIPanelUnlockShelterSlot>("UIPanelUnlockShelterSlot");
  ComponentRegistry::Register<UIUnlockKandang>("UIUnlockKandang");
  ComponentRegistry::Register<UIEggIncubatorShopCard>("UIEggIncubatorShopCard");
  ComponentRegistry::Register<UIShopEggIncubator>("UIShopEggIncubator");
  ComponentRegistry::Register<UIShopButton>("UIShopButton");
  ComponentRegistry::Register<UIInventoryBag>("UIInventoryBag");
  // Dragging is separate from the bag: this component works on a UIItemSlot, by default the one on
  // its own object. UIItemSlot is not registered by this function.
  ComponentRegistry::Register<UIItemDragable>("UIItemDragable");
  ComponentRegistry::Register<UIButtonItemSkin>("UIButtonItemSkin");
  // Declared in UIButtonItemSkin.h beside the button registered just above.
  ComponentRegistry::Register<UIKandangSkinCard>("UIKandangSkinCard");
  ComponentRegistry::Register<UIShelter>("UIShelter");
  ComponentRegistry::Register<UIShelter_ProductionTab>("UIShelter_ProductionTab");
  ComponentRegistry::Register<UIShelter_SkinTab>("UIShelter_SkinTab");
  ComponentRegistry::Register<UIShelter_SelectDino>("UIShelter_SelectDino");
  ComponentRegistry::Register<UIShelter_SelectDino_ListActiveDino>("UIShelter_SelectDino_ListActiveDino");
  ComponentRegistry::Register<UIShelter_ActiveDinoInteract>("UIShelter_ActiveDinoInteract");
  ComponentRegistry::Register<UIShelterFeedbox>("UIShelterFeedbox");
  ComponentRegistry::Register<UIShelterFeedbox_SelectDino>("UIShelterFeedbox_SelectDino");
  ComponentRegistry::Register<UIFeedBoxCard>("UIFeedBoxCard");
  ComponentRegistry::Register<UIFeedInventoryCard>("UIFeedInventoryCard");
  ComponentRegistry::Register<UIStorageDinoCard>("UIStorageDinoCard");
  ComponentRegistry::Register<UINotEnoughCurrency>("UINotEnoughCurrency");
}
