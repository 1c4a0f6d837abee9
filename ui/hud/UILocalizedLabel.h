#pragma once
// Puts one string-table entry on the label of its object, in the current
// language, and again whenever the language changes.
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"

class UILocalizedLabel : public eng::Component {
 public:
  eng::LocalizedString text;

  void Refresh();

  void Awake() override { Refresh(); }
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<UILocalizedLabel>& f) { f.Field("text", &UILocalizedLabel::text); }

 private:
  eng::Subscription sub_ = 0;
};
