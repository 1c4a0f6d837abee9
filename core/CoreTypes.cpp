/*
 * Ties the type names written in content documents to the C++ classes that implement them. Assets
 * and components go into two separate registries, each entry pairing a class with a string. The
 * single function has to run before any content that uses these names is loaded, and calling it
 * again does nothing. A new asset or component class needs its own line here before documents can
 * name it.
 */
#include "core/CoreTypes.h"

#include "core/data/AchievementDataSO.h"
#include "core/data/ChapterCheckpoint.h"
#include "core/data/DinoDataSO.h"
#include "core/data/DinoPoopItemSO.h"
#include "core/data/DinoSkillSO.h"
#include "core/data/EggDataSO.h"
#include "core/data/FarmPricingSO.h"
#include "core/data/FeedDataSO.h"
#include "core/data/NPCDataSO.h"
#include "core/data/NPCVillagerNameDatabase.h"
#include "core/data/QuestDataSO.h"
#include "core/data/ScenePortalSO.h"
#include "core/data/ShopDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "core/data/SkinKinds.h"
#include "core/data/ToolLevelTables.h"
#include "core/databases/AllItemDatabase.h"
#include "core/databases/AllSkinDatabase.h"
#include "core/databases/CheckpointChecker.h"
#include "core/databases/DinoDatabase.h"
#include "core/helpers/SelfDestroy.h"
#include "core/helpers/SelfDisable.h"
#include "core/notifications/NotificationManager.h"
#include "core/notifications/UINotification.h"
#include "core/save/SaveEvent.h"
#include "core/save/SaveManager.h"
#include "core/scenes/LaunchSceneLoader.h"
#include "core/scenes/SceneHandlerManager.h"
#include "core/settings/LocalizationManager.h"
#include "core/settings/LocalizedLabel.h"
#include "core/settings/SettingManager.h"
#include "core/settings/SfxManager.h"
#include "core/time/TimeManager.h"
#include "core/time/TimeTickEvent.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Registry.h"

void RegisterCoreTypes() {
  // Lives for the whole process, not per world, so creating a second world does not register the
  // types again.
  static bool done = false;
  if (done) return;
  // Set before the registrations rather than after them, so a call made while they are under way
  // would also return at once.
  done = true;
  using eng::AssetRegistry;
  // The string is the content-side name and is independent of the class name as far as the
  // compiler is concerned. Renaming a class must leave the string alone, or documents that carry
  // the old name no longer match.
  AssetRegistry::Register<DinoDataSO>("DinoDataSO");
  AssetRegistry::Register<DinoSkillSO>("DinoSkillSO");
  AssetRegistry::Register<ItemData>("ItemData");
  AssetRegistry::Register<EggDataSO>("EggDataSO");
  AssetRegistry::Register<DinoPoopItemSO>("DinoPoopItemSO");
  AssetRegistry::Register<FeedDataSO>("FeedDataSO");
  // Each skin kind is registered under its own name, because the document's type string has to
  // select the exact class to create. The authoring command also compares against one of these
  // strings, SkinDataSO_FarmProduction, before it edits an asset.
  AssetRegistry::Register<SkinDataSO_Lasso>("SkinDataSO_Lasso");
  AssetRegistry::Register<SkinDataSO_Slingshot>("SkinDataSO_Slingshot");
  AssetRegistry::Register<SkinDataSO_Kandang>("SkinDataSO_Kandang");
  AssetRegistry::Register<SkinDataSO_Shelter>("SkinDataSO_Shelter");
  AssetRegistry::Register<SkinDataSO_FarmProduction>("SkinDataSO_FarmProduction");
  AssetRegistry::Register<SkinDataSO_EggIncubator>("SkinDataSO_EggIncubator");
  // The general shop item is registered beside its specialised kinds, so a document can name
  // either.
  AssetRegistry::Register<ShopItemDataSO>("ShopItemDataSO");
  AssetRegistry::Register<ShopItemDataSO_Currency>("ShopItemDataSO_Currency");
  AssetRegistry::Register<ShopItemDataSO_Dino>("ShopItemDataSO_Dino");
  AssetRegistry::Register<ShopItemDataSO_Item>("ShopItemDataSO_Item");
  AssetRegistry::Register<ShopItemDataSO_Skin>("ShopItemDataSO_Skin");
  AssetRegistry::Register<ShopItemDataSO_FarmSlot>("ShopItemDataSO_FarmSlot");
  AssetRegistry::Register<ShopItemDataSO_ShelterSlot>("ShopItemDataSO_ShelterSlot");
  AssetRegistry::Register<ShopDataSO>("ShopDataSO");
  AssetRegistry::Register<QuestDataSO>("QuestDataSO");
  AssetRegistry::Register<AchievementDataSO>("AchievementDataSO");
  AssetRegistry::Register<ScenePortalSO>("ScenePortalSO");
  AssetRegistry::Register<ChapterCheckpoint>("ChapterCheckpoint");
  AssetRegistry::Register<LassoDataSO>("LassoDataSO");
  AssetRegistry::Register<SlingshotDataSO>("SlingshotDataSO");
  AssetRegistry::Register<FarmPricingSO>("FarmPricingSO");
  AssetRegistry::Register<NPCDataSO>("NPCDataSO");
  AssetRegistry::Register<NPCVillagerNameDatabase>("NPCVillagerNameDatabase");

  using eng::ComponentRegistry;
  // From here on the names are for components attached to game objects, such as the entries of an
  // object's components array, not for standalone assets.
  ComponentRegistry::Register<AllItemDatabase>("AllItemDatabase");
  ComponentRegistry::Register<AllSkinDatabase>("AllSkinDatabase");
  ComponentRegistry::Register<DinoDatabase>("DinoDatabase");
  ComponentRegistry::Register<CheckpointChecker>("CheckpointChecker");
  ComponentRegistry::Register<SaveManager>("SaveManager");
  ComponentRegistry::Register<SaveEvent>("SaveEvent");
  ComponentRegistry::Register<TimeManager>("TimeManager");
  ComponentRegistry::Register<TimeTickEvent>("TimeTickEvent");
  ComponentRegistry::Register<SceneHandlerManager>("SceneHandlerManager");
  ComponentRegistry::Register<LaunchSceneLoader>("LaunchSceneLoader");
  ComponentRegistry::Register<SfxManager>("SfxManager");
  ComponentRegistry::Register<SelfDestroy>("SelfDestroy");
  ComponentRegistry::Register<LocalizationManager>("LocalizationManager");
  ComponentRegistry::Register<LocalizedLabel>("LocalizedLabel");
  ComponentRegistry::Register<SettingManager>("SettingManager");
  ComponentRegistry::Register<NotificationManager>("NotificationManager");
  ComponentRegistry::Register<UINotification>("UINotification");
  ComponentRegistry::Register<SelfDisable>("SelfDisable");
}
