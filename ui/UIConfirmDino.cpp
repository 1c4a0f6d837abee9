/*
 * Fills the dialog's card with the dino, and tells listeners the answer before hiding the dialog,
 * which is not destroyed.
 */
#include "ui/UIConfirmDino.h"

void UIConfirmDino::Set(OwnedDinoPtr dino) {
  eng::GameObject* card = uiDinoCard.get();
  if (DinoCardView* view = card ? card->GetComponentInChildren<DinoCardView>(true) : nullptr)
    view->SetAllDinoStatus(std::move(dino));
}

void UIConfirmDino::Confirm(bool isAccept) {
  if (OnConfirmAccepted.HasListeners()) OnConfirmAccepted.Invoke(isAccept);
  gameObject()->SetActive(false);
}
