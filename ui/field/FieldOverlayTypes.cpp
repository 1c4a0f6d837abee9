/*
 * Enters the field HUD's component types in the engine's component registry, each under its class
 * name as a string, and does so once however often the function is called.
 */
#include "ui/field/FieldOverlayTypes.h"

#include "engine/runtime/Registry.h"
#include "ui/field/UIBossBar.h"
#include "ui/field/UICompassQuestTracker.h"
#include "ui/field/UIDinoAssist.h"
#include "ui/field/UIDinoAssistActionPanel.h"
#include "ui/field/UIDinoAssistFXManager.h"
#include "ui/field/UIDinoAssistHungerBar.h"
#include "ui/field/UIFxGainExp.h"
#include "ui/field/UISlotSign.h"

void RegisterFieldOverlayTypes() {
  static bool done = false;
  // The flag lives as long as the program, so a second call returns here and no type is registered
  // twice. It is set before the first registration.
  if (done) return;
  done = true;
  using eng::ComponentRegistry;
  ComponentRegistry::Register<UICompassQuestTracker>("UICompassQuestTracker");
  ComponentRegistry::Register<UIBossBar>("UIBossBar");
  ComponentRegistry::Register<UIDinoAssist>("UIDinoAssist");
  ComponentRegistry::Register<UIDinoAssistActionPanel>("UIDinoAssistActionPanel");
  ComponentRegistry::Register<UIDinoAssistHungerBar>("UIDinoAssistHungerBar");
  ComponentRegistry::Register<UIDinoAssistFXManager>("UIDinoAssistFXManager");
  ComponentRegistry::Register<UIFxGainExp>("UIFxGainExp");
  ComponentRegistry::Register<UISlotSign>("UISlotSign");
}
