#pragma once
// The HUD's companion widget: the chosen companion's card with buttons to
// ride or get off, feed it and choose another. Hidden while no companion
// is chosen.
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class DinoAssistManager;
class PlayerDinoManager;
class UIDinoCardStatus;

class UIDinoAssist : public eng::Component {
 public:
  eng::Handle<PlayerDinoManager> dinoManager;
  eng::Handle<eng::GameObject> parentInfoDinoAssist;
  eng::Handle<UIDinoCardStatus> uiDinoCard;
  eng::Handle<eng::GameObject> btnRide, btnUnRide;
  OwnedDinoPtr activeDinoAssist;
  eng::LocalizedString messageDinoNotRideable;

  void OnDinoAssistSelected(OwnedDinoPtr status);
  void UpdateInfoDinoAssist();
  void RideDino();
  void UnRideDino();
  void FeedDinoAssist();
  void OpenPanelDinoAssitSelector();

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIDinoAssist>& f);

 private:
  eng::Handle<DinoAssistManager> subscribedAssist_;
  eng::Handle<PlayerDinoManager> subscribedDinos_;
};
