#pragma once
// The yes/no dialog about one dino (butcher it? evolve it?). The caller
// subscribes to OnConfirmAccepted of the dialog the hub returns and
// unsubscribes in its handler; the answer also hides the dialog.
//
//   UIConfirmDino* ask = GeneralCanvasManager::instance->ConfirmButchDino(dino);
//   eng::Subscription id = 0;
//   id = ask->OnConfirmAccepted.Subscribe([ask, &id](bool yes) {
//     ask->OnConfirmAccepted.Unsubscribe(id);
//     if (yes) ...;
//   });
#include "core/hub/DinoConfirmDialog.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

// What shows the dino inside the dialog: the dino card implements it.
class DinoCardView {
 public:
  virtual ~DinoCardView() = default;
  virtual void SetAllDinoStatus(OwnedDinoPtr dino) = 0;
};

// The answer is its OnConfirmAccepted (core/hub/DinoConfirmDialog.h).
class UIConfirmDino : public DinoConfirmDialog {
 public:
  eng::Handle<eng::GameObject> uiDinoCard;  // an object with a DinoCardView

  void Set(OwnedDinoPtr dino);
  // The accept (true) and cancel (false) buttons.
  void Confirm(bool isAccept);
  void ConfirmAccept() { Confirm(true); }
  void ConfirmCancel() { Confirm(false); }

  static void Reflect(eng::FieldList<UIConfirmDino>& f) {
    f.Field("uiDinoCard", &UIConfirmDino::uiDinoCard)
        .Callable("ConfirmAccept", &UIConfirmDino::ConfirmAccept)
        .Callable("ConfirmCancel", &UIConfirmDino::ConfirmCancel);
  }
};
