/*
 * Each report raises its static event first, then goes to quests and achievements; a capture is
 * put in the owned-dino registry before any of them, and is still announced when no registry is
 * found.
 */
#include "creatures/Expedition.h"

#include "economy/OwnedDinoRegistry.h"
#include "quests/AchievementClass.h"
#include "quests/QuestClass.h"

void Expedition::AddKilledDino(const DinoDataSO* dinoData) {
  OnDinoKilled.Invoke(dinoData);
  QuestClass::AnyDinoKilled(dinoData);
  AchievementClass::OnDinoKilled(dinoData);
}

void Expedition::AddCapturedDino(const DinoDataSO* dinoData) {
  eng::Log::DebugWarning("CAPTURED: " + (dinoData ? dinoData->dinoName : std::string("Null")));
  if (OwnedDinoRegistry* dinos = OwnedDinoRegistry::Find())
    dinos->AddDino(dinoData);
  else
    eng::Log::DebugWarning("THERE IS NO PLAYER DINO MANAGER");
  OnDinoCaptured.Invoke(dinoData);
  QuestClass::AnyDinoCaptured(dinoData);
  AchievementClass::OnDinoCaptrued(dinoData);
}
