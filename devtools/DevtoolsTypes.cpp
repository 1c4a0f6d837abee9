/*
 * Ties each developer tool and prototype component to the text name that scene files use for it.
 * It is one flat list of registrations with no state of its own, and it has to run before a scene
 * that uses these names is loaded.
 */
#include "devtools/DevtoolsTypes.h"

#include "devtools/AnimatedText.h"
#include "devtools/CheatDeveloper.h"
#include "devtools/CurrencyUI.h"
#include "devtools/DebugTools.h"
#include "devtools/DeveloperMode.h"
#include "devtools/Dialogue_Manager.h"
#include "devtools/LevelSelector.h"
#include "devtools/PlayerMovement.h"
#include "devtools/RewardPanel.h"
#include "devtools/TouchRotationCam.h"
#include "devtools/TypewriterDialogue.h"
#include "devtools/WorldTimeBehaviour.h"
#include "devtools/WorldTimeController.h"
#include "engine/runtime/Registry.h"

// The strings are separate from the C++ names: after renaming a class, keep its string or change
// the scenes that use it.
void RegisterDevtoolsTypes() {
  using eng::ComponentRegistry;
  // Developer cheats and debug overlays, behind the developer panel.
  ComponentRegistry::Register<CheatDeveloper>("CheatDeveloper");
  ComponentRegistry::Register<DebugGetReward>("DebugGetReward");
  ComponentRegistry::Register<DebugStatusAchievement>("DebugStatusAchievement");
  ComponentRegistry::Register<fpsChecker>("fpsChecker");
  ComponentRegistry::Register<DebugSwitchSlingshotLasso>("DebugSwitchSlingshotLasso");
  // DebugQuest lists no fields or callables, so only its name is registered.
  ComponentRegistry::Register<DebugQuest>("DebugQuest");
  // Registered whether or not developer mode is on; the panel checks the flag in its own Awake and
  // deactivates its object.
  ComponentRegistry::Register<DeveloperPanel>("DeveloperPanel");
  // Stand-alone controller and touch camera.
  ComponentRegistry::Register<PlayerMovement>("PlayerMovement");
  ComponentRegistry::Register<TouchRotationCam>("TouchRotationCam");
  // Typewriter dialogue.
  ComponentRegistry::Register<Dialogue>("Dialogue");
  ComponentRegistry::Register<Choice>("Choice");
  ComponentRegistry::Register<Dialogue_Manager>("Dialogue_Manager");
  // LocaleManager is declared in Dialogue_Manager.h, so it has no include of its own above.
  ComponentRegistry::Register<LocaleManager>("LocaleManager");
  ComponentRegistry::Register<DialogueTranslator>("DialogueTranslator");
  // Level selector.
  ComponentRegistry::Register<LevelPlayerController>("LevelPlayerController");
  ComponentRegistry::Register<CamFollow>("CamFollow");
  ComponentRegistry::Register<LevelItem>("LevelItem");
  // Login reward.
  ComponentRegistry::Register<WorldTimeController>("WorldTimeController");
  ComponentRegistry::Register<CurrencyUI>("CurrencyUI");
  ComponentRegistry::Register<RewardPanel>("RewardPanel");
  ComponentRegistry::Register<AnimatedText>("AnimatedText");
  ComponentRegistry::Register<WorldTimeBehaviour>("WorldTimeBehaviour");
}
