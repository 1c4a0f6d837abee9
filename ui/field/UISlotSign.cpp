#include "ui/field/UISlotSign.h"

#include "economy/CurrencyClass.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"

void UISlotSign::Reflect(eng::FieldList<UISlotSign>& f) {
  f.Field("title", &UISlotSign::title)
      .Field("number", &UISlotSign::number)
      .Field("slot", &UISlotSign::slot)
      .Field("freeText", &UISlotSign::freeText)
      .Field("board", &UISlotSign::board)
      .Field("textTitle", &UISlotSign::textTitle)
      .Field("textPrice", &UISlotSign::textPrice)
      .Field("visibleDistance", &UISlotSign::visibleDistance);
}

void UISlotSign::Refresh() {
  if (eng::Label* label = textTitle.get()) label->SetText(title.GetLocalizedString(eng::FormatArgs{number}, ""));
  eng::Label* price = textPrice.get();
  const ShopItemDataSO* item = slot.get();
  if (!price || !item) return;
  // Either price buys the slot, as its unlock panel offers both.
  std::string text;
  for (const Cost& cost : {item->goldCost, item->diamondCost}) {
    if (cost.amount <= 0) continue;
    if (!text.empty()) text += "  /  ";
    text += CurrencyClass::GetCurrencyString(cost);
  }
  price->SetText(text.empty() ? freeText.GetLocalizedString("") : text);
}

void UISlotSign::OnEnable() {
  Refresh();
  localeSub_ = eng::Localization::Get().OnLocaleChanged.Subscribe([this](const std::string&) { Refresh(); }, this);
}

void UISlotSign::OnDisable() { eng::Localization::Get().OnLocaleChanged.Unsubscribe(localeSub_); }

void UISlotSign::LateUpdate() {
  eng::GameObject* shown = board.get();
  const eng::Camera* camera = eng::Camera::main();
  if (!shown || !camera) return;
  const bool near = eng::Distance(camera->transform().position(), shown->transform().position()) <= visibleDistance;
  if (shown->activeSelf() != near) shown->SetActive(near);
}
