#pragma once
// On a save that has no player name yet (the first run), the ranch opens
// with the name entry and, over it, the language choice: the player picks a
// language, then types a name, before playing.
#include "engine/runtime/Runtime.h"
#include "player/PlayerDataManager.h"
#include "ui/GeneralCanvasManager.h"

class FirstRunPanels : public eng::Component {
 public:
  eng::Handle<GeneralCanvasManager> hub;

  void Start() override {
    PlayerDataManager* data = PlayerDataManager::instance.get();
    GeneralCanvasManager* panels = hub ? hub.get() : GeneralCanvasManager::instance.get();
    if (!data || !panels || !data->playerName.empty()) return;
    panels->OpenPanelInputPlayerName();
    panels->OpenPanelSelectLanguage();  // made last, so it is on top
  }
  static void Reflect(eng::FieldList<FirstRunPanels>& f) { f.Field("hub", &FirstRunPanels::hub); }
};
