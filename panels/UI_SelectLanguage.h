#pragma once
// The first-run language choice. The choice goes through the settings
// manager, so it is applied to every text and kept in the save; then the
// panel removes itself.
#include <string>

#include "core/settings/SettingManager.h"
#include "engine/runtime/Runtime.h"

// Both language panels choose the same way.
inline void ChooseLanguage(const std::string& code) {
  if (SettingManager* settings = SettingManager::instance.get())
    settings->SetLanguage(code);
  else if (LocalizationManager* loc = LocalizationManager::instance.get())
    loc->SetLocale(code);  // a scene without settings still shows the language
}

class UI_SelectLanguage : public eng::Component {
 public:
  void SelectID() { Choose("id"); }
  void SelectEn() { Choose("en"); }
  static void Reflect(eng::FieldList<UI_SelectLanguage>& f) {
    f.Callable("SelectID", &UI_SelectLanguage::SelectID).Callable("SelectEn", &UI_SelectLanguage::SelectEn);
  }

 private:
  void Choose(const std::string& code) {
    ChooseLanguage(code);
    world().Destroy(gameObject());
  }
};

// The language buttons of the settings layout.
class UISetting_SelectLanguage : public eng::Component {
 public:
  void SelectID() { ChooseLanguage("id"); }
  void SelectEn() { ChooseLanguage("en"); }
  static void Reflect(eng::FieldList<UISetting_SelectLanguage>& f) {
    f.Callable("SelectID", &UISetting_SelectLanguage::SelectID)
        .Callable("SelectEn", &UISetting_SelectLanguage::SelectEn);
  }
};
