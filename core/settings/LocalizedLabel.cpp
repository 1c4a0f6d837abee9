/*
 * Keeps the label's original text at wake-up and passes it to each lookup, from the first Refresh
 * until OnDestroy ends the locale subscription.
 */
#include "core/settings/LocalizedLabel.h"

#include "engine/i18n/Localization.h"

void LocalizedLabel::Awake() {
  // Must precede the first Refresh, which overwrites the label's text.
  if (eng::Label* label = GetComponent<eng::Label>()) authored_ = label->text;
  subscription_ =
      world().Service<eng::Localization>().OnLocaleChanged.Subscribe([this](const std::string&) { Refresh(); });
  Refresh();
}

void LocalizedLabel::OnDestroy() {
  if (auto* loc = world().FindService<eng::Localization>()) loc->OnLocaleChanged.Unsubscribe(subscription_);
}

void LocalizedLabel::Refresh() {
  if (eng::Label* label = GetComponent<eng::Label>()) label->SetText(text.GetLocalizedString(authored_));
}
