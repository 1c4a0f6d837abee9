#pragma once
// The companion's panel in exploration scenes: its species card with its
// own name, its health, and buttons to ride (or get off) and to feed it.
// Opened through the panel hub.
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ranch/OwnedDino.h"

class DinoRideManager;
class ExplorationManager;
class PlayerManager;
class UIDinoCardStatus;
class UIProgressBar;

class UIDinoAssistActionPanel : public eng::Component {
 public:
  eng::Handle<ExplorationManager> explorationManager;
  eng::Handle<PlayerManager> playerManager;
  eng::Handle<UIDinoCardStatus> dinoCard;
  eng::Handle<UIProgressBar> dinoHPBar;
  eng::Handle<eng::Button> btnRide;
  eng::Handle<eng::Label> textBtnRide;

  void Set();
  void Ride();
  void Feed();

  void OnEnable() override;
  void OnDisable() override { RemoveHealthListener(); }
  void OnDestroy() override { RemoveHealthListener(); }
  static void Reflect(eng::FieldList<UIDinoAssistActionPanel>& f);

 private:
  DinoRideManager* RideManager() const;
  void DrawRideLabel();
  void RemoveHealthListener();
  OwnedDinoPtr healthOf_;
};
