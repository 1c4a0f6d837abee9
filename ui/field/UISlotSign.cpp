/*
 * Writes a sign's title and price and decides each frame whether its board may be seen. The texts
 * are rebuilt by Refresh when the sign is enabled and whenever the language changes, not per
 * frame. LateUpdate asks SeenFrom about the main camera's position and switches the board object
 * to match.
 */
#include "ui/field/UISlotSign.h"

#include "economy/CurrencyClass.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/Physics.h"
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
  // The title is written before the price label is checked, so a sign without a price label still
  // gets its name.
  if (eng::Label* label = textTitle.get()) label->SetText(title.GetLocalizedString(eng::FormatArgs{number}, ""));
  eng::Label* price = textPrice.get();
  const ShopItemDataSO* item = slot.get();
  if (!price) return;
  if (!item) {
    price->SetText("");
    return;
  }
  // Either price buys the slot, as its unlock panel offers both.
  std::string text;
  // Only positive amounts are listed. Two prices are joined by a slash, a single one stands alone,
  // and if neither is positive the text stays empty and `freeText` is shown instead.
  for (const Cost& cost : {item->goldCost, item->diamondCost}) {
    if (cost.amount <= 0) continue;
    if (!text.empty()) text += "  /  ";
    text += CurrencyClass::GetCurrencyString(cost);
  }
  price->SetText(text.empty() ? freeText.GetLocalizedString("") : text);
}

void UISlotSign::OnEnable() {
  // The language may have changed while the sign was disabled and not listening, so the texts are
  // rebuilt before subscribing.
  Refresh();
  localeSub_ = eng::Localization::Get().OnLocaleChanged.Subscribe([this](const std::string&) { Refresh(); }, this);
}

void UISlotSign::OnDisable() { eng::Localization::Get().OnLocaleChanged.Unsubscribe(localeSub_); }

bool UISlotSign::SeenFrom(eng::Vec3 eye) const {
  const eng::GameObject* shown = board.get();
  if (!shown) return false;
  const eng::Transform& face = shown->transform();
  const eng::Vec3 toEye = eye - face.position();
  const float distance = glm::length(toEye);
  // The words face the board's back (-forward); from behind they would be
  // drawn back to front.
  if (distance > visibleDistance || distance < 1e-3f || glm::dot(toEye, -face.forward()) <= 0) return false;
  eng::RaycastHit hit;
  const eng::Vec3 look = -toEye / distance;
  // The ray ends at the board, so things behind it don't matter, and trigger volumes don't block
  // the view. Hitting nothing means a clear view.
  if (!eng::Physics::Raycast(eye, look, hit, distance, eng::Physics::AllLayers, eng::QueryTriggerInteraction::Ignore))
    return true;
  // The sign's own post and board are in front of the words' plane.
  const eng::Transform* by = hit.transform();
  // Only the first hit counts: a part of this sign leaves the words visible, anything else hides
  // them.
  return by && (by == &transform() || by->IsChildOf(&transform()));
}

void UISlotSign::LateUpdate() {
  eng::GameObject* shown = board.get();
  const eng::Camera* camera = eng::Camera::main();
  if (!shown || !camera) return;
  const bool seen = SeenFrom(camera->transform().position());
  // SetActive is called only when the answer changes, not every frame.
  if (shown->activeSelf() != seen) shown->SetActive(seen);
}
