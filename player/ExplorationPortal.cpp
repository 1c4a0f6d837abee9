/*
 * Hands the portal's destinations to the travel panel and starts the trip to the one picked. The
 * panel gets this portal along with the list and answers through GoToDestination, which records
 * the next scene first and then either loads it or opens the companion selector.
 */
#include "player/ExplorationPortal.h"

#include "core/hub/PanelHub.h"
#include "core/scenes/SceneHandlerManager.h"

void ExplorationPortal::Reflect(eng::FieldList<ExplorationPortal>& f) {
  f.Inherit<InteractableObject>().Field("destinations", &ExplorationPortal::destinations);
}

void ExplorationPortal::Start() { sceneManager = SceneHandlerManager::Instance; }

void ExplorationPortal::OpenPortalUI() {
  // The destination panel lists the destinations and calls GoToDestination.
  eng::Log::Debug("OPEN PORTAL: " + std::to_string(destinations.size()) + " DESTINATIONS");
  PanelHub* hub = PanelHub::Current();
  if (!hub) return;
  // Unset entries are left out, so the panel gets no null destination; the count logged above
  // still includes them.
  std::vector<const ScenePortalSO*> list;
  for (const auto& d : destinations)
    if (d) list.push_back(d.get());
  hub->OpenPortalDestinationPanel(list, this);
}

void ExplorationPortal::GoToDestination(const ScenePortalSO* data) {
  SceneHandlerManager* scenes = sceneManager.get();
  if (!scenes) scenes = SceneHandlerManager::Instance.get();
  if (!scenes || !data) return;
  // Must come before both branches: ProcessToNextScene takes no destination, and the companion
  // selector is not told one either.
  scenes->SetNextScene(data);
  if (data->isNeedToChooseDinoAssist) {
    // The companion selector continues the trip once a companion is chosen.
    eng::Log::Debug("CHOOSE A COMPANION FOR " + data->sceneName);
    if (PanelHub* hub = PanelHub::Current()) hub->OpenDinoAssistSelector();
    return;
  }
  scenes->ProcessToNextScene();
}
