#pragma once
// A price button: currency icon and "TQ 500", or a plain text such as
// "Free" with the icon hidden.
//
//   price->SetCost(Cost{CURRENCY_TYPE::DIAMOND, 20});  // icon + "D 20"
//   price->SetCost("Owned");
//   price->SetUnClickable();
#include <string>

#include "core/data/Cost.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIButtonCost : public eng::Component {
 public:
  eng::Handle<eng::Button> btn;  // the button on the same object
  eng::Handle<eng::Image> imgIconCurrency;
  eng::Handle<eng::Label> textCost;

  eng::Button* GetButton() const { return btn.get(); }
  void SetCost(Cost cost);
  void SetCost(const std::string& costString);
  void SetClickable();
  void SetUnClickable();

  void Awake() override;
  static void Reflect(eng::FieldList<UIButtonCost>& f) {
    f.Field("imgIconCurrency", &UIButtonCost::imgIconCurrency).Field("textCost", &UIButtonCost::textCost);
  }

 private:
  void SetInteractable(bool on);
};
