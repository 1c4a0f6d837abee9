#pragma once
// The redeem-code entry: the code is handed on exactly as typed (the codes
// compare exactly); the manager answers with its own toast and the field
// keeps the text.
#include "engine/runtime/Runtime.h"
#include "engine/ui/InputField.h"
#include "quests/RedeemCodeManager.h"

class UIRedeemCode : public eng::Component {
 public:
  eng::Handle<RedeemCodeManager> redeemCodeManager;
  eng::Handle<eng::InputField> inputCode;

  void Submit() {
    RedeemCodeManager* codes = redeemCodeManager ? redeemCodeManager.get() : RedeemCodeManager::Instance.get();
    eng::InputField* field = inputCode.get();
    if (!codes || !field) return;
    bool success = false;
    codes->TryToClaimRedeemCode(field->text(), success);
  }
  void Start() override { redeemCodeManager = RedeemCodeManager::Instance; }
  static void Reflect(eng::FieldList<UIRedeemCode>& f) {
    f.Field("inputCode", &UIRedeemCode::inputCode).Callable("Submit", &UIRedeemCode::Submit);
  }
};
