#pragma once
// Shows one string-table entry in the label on the same object, in the
// current locale, and again whenever the locale changes (the loading screen
// lives across scenes while each scene sets the locale).
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"

class LocalizedLabel : public eng::Component {
 public:
  eng::LocalizedString text;

  void Refresh();

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<LocalizedLabel>& f) { f.Field("text", &LocalizedLabel::text); }

 private:
  eng::Subscription subscription_ = 0;
  // The authored label text, kept as the fallback of a missing entry.
  std::string authored_;
};
