#pragma once
// The travel panel of an exploration portal: one card per destination of
// the portal; travelling goes to the selected card's destination. It opens
// with the first open destination selected, and a card's travel button
// selects its own card first.
#include <vector>

#include "core/data/ScenePortalSO.h"
#include "engine/runtime/Runtime.h"
#include "panels/UIButtonSceneDestination.h"
#include "ui/PanelData.h"

class ExplorationPortal;

class UIPortalDestinationPanel : public eng::Component,
                                 public PanelData<const std::vector<const ScenePortalSO*>&, ExplorationPortal*> {
 public:
  std::vector<const ScenePortalSO*> sceneData;
  eng::TemplateRef cardTemplate;
  eng::Handle<eng::GameObject> parentCard;
  eng::Handle<ExplorationPortal> portal;
  std::vector<eng::Handle<UIButtonSceneDestination>> cards;
  eng::Handle<UIButtonSceneDestination> cardSelected;

  void Set(const std::vector<const ScenePortalSO*>& data, ExplorationPortal* portal) override;
  void SelectCard(UIButtonSceneDestination* card);
  void Travel();

  static void Reflect(eng::FieldList<UIPortalDestinationPanel>& f);
};
