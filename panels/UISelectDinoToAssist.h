#pragma once
// The companion picker: a card per owned dino (aquarium species never
// follow), the current companion shown and highlighted. Choosing a dino
// that lives in a pen or works a farm asks first; a starving one is
// refused with a warning. Closing the picker puts the companion into the
// scene; when a trip waits for a companion, its travel button goes on.
// Without any dino to choose it shows a line saying so.
#include <vector>

#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"
#include "ui/UIConfirmDino.h"
#include "ui/cards/UIDinoCardStatus.h"

class PlayerDinoManager;

class UISelectDinoToAssist : public eng::Component {
 public:
  eng::Handle<PlayerDinoManager> playerDinoManager;
  eng::TemplateRef prefabUIDinoCard;
  eng::Handle<eng::GameObject> parentCard;
  eng::Handle<UIDinoCardStatus> selectedDinoCardStatus;
  eng::Handle<UIConfirmDino> confirmDinoToAssist;
  OwnedDinoPtr selectedDinoStatus;
  std::vector<eng::Handle<UIDinoCardStatus>> cards;
  eng::LocalizedString hungerEmpty;
  OwnedDinoPtr tempDinoAssistToConfirm;
  // Shown while a trip waits for its companion.
  eng::Handle<eng::GameObject> btnContinueTravel;
  // With no dino to choose, the list says so instead of showing an empty
  // companion card (`currentInfo`: that card, its caption and its button).
  eng::Handle<eng::GameObject> emptyListInfo;
  eng::Handle<eng::GameObject> currentInfo;

  void OnDinoCardSelected(UIDinoCardStatus* cardSelected);
  void SelectDinoToAssist(const OwnedDinoPtr& dinoStatus);
  void RemoveDinoAssist();
  void DinoAssistSelected(const OwnedDinoPtr& dinoStatus);
  void ConfirmDinoToAssist_OnConfirmAccepted(bool obj);
  void HighlightCard();
  // The travel button: goes on with the trip that asked for a companion.
  void ContinueTravel();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<UISelectDinoToAssist>& f);

 private:
  void StopWaitingForAnswer();
  void ShowEmptyList(bool empty);
  eng::Subscription confirmSub_ = 0;
};
