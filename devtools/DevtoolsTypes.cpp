#include "devtools/DevtoolsTypes.h"

#include "devtools/AnimatedText.h"
#include "devtools/CurrencyUI.h"
#include "devtools/Dialogue_Manager.h"
#include "devtools/LevelSelector.h"
#include "devtools/PlayerMovement.h"
#include "devtools/RewardPanel.h"
#include "devtools/TouchRotationCam.h"
#include "devtools/TypewriterDialogue.h"
#include "devtools/WorldTimeBehaviour.h"
#include "devtools/WorldTimeController.h"
#include "engine/runtime/Registry.h"

void RegisterDevtoolsTypes() {
  using eng::ComponentRegistry;
  // Stand-alone controller and touch camera.
  ComponentRegistry::Register<PlayerMovement>("PlayerMovement");
  ComponentRegistry::Register<TouchRotationCam>("TouchRotationCam");
  // Typewriter dialogue.
  ComponentRegistry::Register<Dialogue>("Dialogue");
  ComponentRegistry::Register<Choice>("Choice");
  ComponentRegistry::Register<Dialogue_Manager>("Dialogue_Manager");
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
