/*
 * Hands the HUD's component classes to the engine's component registry, each under a string that
 * matches its class name. A new HUD component needs both its include and its own line in the one
 * function here, since nothing in this list is collected by itself.
 */
#include "ui/hud/HudTypes.h"

#include "engine/runtime/Registry.h"
#include "ui/hud/Btn_OpenAchievementPanel.h"
#include "ui/hud/Btn_OpenQuestPanel.h"
#include "ui/hud/Btn_SkinEquip.h"
#include "ui/hud/UIButtonBattlePassHUD.h"
#include "ui/hud/UIConnectionInfo.h"
#include "ui/hud/UIHideWithHud.h"
#include "ui/hud/UICurrencyUpdate.h"
#include "ui/hud/UILocalizedLabel.h"
#include "ui/hud/UILookArea.h"
#include "ui/hud/UIMainButtonPanel.h"
#include "ui/hud/UIOnScreenStick.h"
#include "ui/hud/UIPlayerCurrency.h"
#include "ui/hud/UIPlayerEnergyBar.h"
#include "ui/hud/UIPlayerHealthBar.h"
#include "ui/hud/UIPlayerHungerBar.h"
#include "ui/hud/UIPlayerLevel.h"
#include "ui/hud/UIPlayerToolSelection.h"
#include "ui/hud/UIQuickSlotHandler.h"
#include "ui/hud/UIQuickSlotItem.h"

void RegisterHudTypes() {
  // The flag keeps its value between calls, so a second call returns before it touches the
  // registry. It is raised before the first registration rather than after the last, so a call
  // that came in halfway through the list would also return at once.
  static bool done = false;
  if (done) return;
  done = true;
  using eng::ComponentRegistry;
  // The compiler does not check the string against the type, so a renamed class stays registered
  // under its old name until the string is changed too.
  ComponentRegistry::Register<UIMainButtonPanel>("UIMainButtonPanel");
  ComponentRegistry::Register<UIPlayerCurrency>("UIPlayerCurrency");
  ComponentRegistry::Register<UICurrencyUpdate>("UICurrencyUpdate");
  ComponentRegistry::Register<UIPlayerToolSelection>("UIPlayerToolSelection");
  ComponentRegistry::Register<UIButtonBattlePassHUD>("UIButtonBattlePassHUD");
  ComponentRegistry::Register<UIPlayerEnergyBar>("UIPlayerEnergyBar");
  ComponentRegistry::Register<UIPlayerHealthBar>("UIPlayerHealthBar");
  ComponentRegistry::Register<UIPlayerHungerBar>("UIPlayerHungerBar");
  ComponentRegistry::Register<UIPlayerLevel>("UIPlayerLevel");
  ComponentRegistry::Register<UIQuickSlotHandler>("UIQuickSlotHandler");
  ComponentRegistry::Register<UIQuickSlotItem>("UIQuickSlotItem");
  ComponentRegistry::Register<Btn_OpenQuestPanel>("Btn_OpenQuestPanel");
  ComponentRegistry::Register<Btn_OpenAchievementPanel>("Btn_OpenAchievementPanel");
  ComponentRegistry::Register<UIConnectionInfo>("UIConnectionInfo");
  ComponentRegistry::Register<Btn_SkinEquip>("Btn_SkinEquip");
  ComponentRegistry::Register<UIOnScreenStick>("UIOnScreenStick");
  ComponentRegistry::Register<UILookArea>("UILookArea");
  ComponentRegistry::Register<UILocalizedLabel>("UILocalizedLabel");
  ComponentRegistry::Register<UIHideWithHud>("UIHideWithHud");
}
