/*
 * Enters the hub's and widgets' components in the engine's component registry, each under a string
 * equal to its class name. A single function does it all, and a static flag lets it be called from
 * several places.
 */
#include "ui/GameUiTypes.h"

#include "engine/runtime/Registry.h"
#include "ui/Btn_Base.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/GetPlayerData.h"
#include "ui/HealthBarUIWorld.h"
#include "ui/ShopOpener.h"
#include "ui/SpriteAnimationUI.h"
#include "ui/UIButtonCost.h"
#include "ui/UIConfirmDino.h"
#include "ui/UICurrencyBurstVFX.h"
#include "ui/UIFadeManager.h"
#include "ui/UIItemSlot.h"
#include "ui/UIPanelCloser.h"
#include "ui/UIProgressBar.h"
#include "ui/UIVFXManager.h"

void RegisterGameUiTypes() {
  // The flag lasts for the whole run, so every call after the first returns without registering a
  // type twice. It is set before the registrations start.
  static bool done = false;
  if (done) return;
  done = true;
  using eng::ComponentRegistry;
  // A new component in this group needs its own line here and its header included above.
  ComponentRegistry::Register<UIProgressBar>("UIProgressBar");
  ComponentRegistry::Register<UIButtonCost>("UIButtonCost");
  ComponentRegistry::Register<UIItemSlot>("UIItemSlot");
  ComponentRegistry::Register<Btn_Base>("Btn_Base");
  ComponentRegistry::Register<SpriteAnimationUI>("SpriteAnimationUI");
  ComponentRegistry::Register<HealthBarUIWorld>("HealthBarUIWorld");
  ComponentRegistry::Register<GetPlayerData>("GetPlayerData");
  ComponentRegistry::Register<UICurrencyBurstVFX>("UICurrencyBurstVFX");
  ComponentRegistry::Register<UIVFXManager>("UIVFXManager");
  ComponentRegistry::Register<GeneralCanvasManager>("GeneralCanvasManager");
  ComponentRegistry::Register<ShopOpener>("ShopOpener");
  ComponentRegistry::Register<UIFadeManager>("UIFadeManager");
  ComponentRegistry::Register<FadeInOut>("FadeInOut");
  ComponentRegistry::Register<UIConfirmDino>("UIConfirmDino");
  ComponentRegistry::Register<UIPanelCloser>("UIPanelCloser");
}
