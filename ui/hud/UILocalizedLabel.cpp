/*
 * Writes the localized text to the label and listens for language changes only while enabled.
 */
#include "ui/hud/UILocalizedLabel.h"

#include "engine/i18n/Localization.h"
#include "engine/ui/Label.h"

void UILocalizedLabel::Refresh() {
  if (auto* label = GetComponent<eng::Label>()) label->SetText(text.GetLocalizedString(label->text));
}

void UILocalizedLabel::OnEnable() {
  // Catches a language change that happened while the label was disabled.
  Refresh();
  sub_ = eng::Localization::Get().OnLocaleChanged.Subscribe([this](const std::string&) { Refresh(); }, this);
}

void UILocalizedLabel::OnDisable() { eng::Localization::Get().OnLocaleChanged.Unsubscribe(sub_); }
