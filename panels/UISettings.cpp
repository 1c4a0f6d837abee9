/*
 * Links the language and quality toggles and the sensitivity slider with the settings manager in
 * both directions. Start first copies the manager's values into the controls, then subscribes to
 * its events and last binds the toggles to its setters. Values coming from the manager are shown
 * through the WithoutNotify calls, so displaying a setting does not set it again. The slider's
 * value goes back to the manager only in OnDisable.
 */
#include "panels/UISettings.h"

#include "core/settings/SettingManager.h"
#include "player/PlayerManager.h"
#include "ui/GeneralCanvasManager.h"

void UISettings::Reflect(eng::FieldList<UISettings>& f) {
  using S = UISettings;
  f.Field("toggleLanguageIndo", &S::toggleLanguageIndo)
      .Field("toggleLanguageEng", &S::toggleLanguageEng)
      .Field("toggleQualityLow", &S::toggleQualityLow)
      .Field("toggleQualityMed", &S::toggleQualityMed)
      .Field("toggleQualityHigh", &S::toggleQualityHigh)
      .Field("sliderCameraSensitifity", &S::sliderCameraSensitifity)
      .Callable("RedeemCode", &S::RedeemCode)
      .Callable("TeleportHome", &S::TeleportHome);
}

void UISettings::Start() {
  settingManager = SettingManager::instance;
  SettingManager* settings = settingManager.get();
  // Without a manager nothing is subscribed and subscribed_ stays false, so Unsubscribe later has
  // nothing to undo.
  if (!settings) return;
  if (eng::Slider* s = sliderCameraSensitifity.get()) s->SetValueWithoutNotify(settings->cameraSensitifitySet);
  ShowQuality(settings->qualitySet);
  ShowLocale(settings->localeSelected);
  settings->OnLocaleSet.Subscribe([this](const std::string& code) { ShowLocale(code); }, this);
  settings->OnQualitySet.Subscribe([this](int index) { ShowQuality(index); }, this);
  settings->OnCameraSensitifitySet.Subscribe(
      [this](float value) {
        if (eng::Slider* s = sliderCameraSensitifity.get()) s->SetValueWithoutNotify(value);
      },
      this);
  subscribed_ = true;
  // Each toggle calls on every change, on or off; in an exclusive group the
  // toggle turning on notifies last, so its value is the one kept.
  auto bind = [this](eng::Handle<eng::Toggle>& toggle, auto call) {
    // The toggle reference is used only during this call; the stored callback keeps this and its
    // own copy of call.
    if (eng::Toggle* t = toggle.get())
      t->onValueChanged.Subscribe(
          [this, call](bool) {
            // The on or off value is ignored, because each toggle stands for one fixed setting.
            if (SettingManager* s = settingManager.get()) call(*s);
          },
          this);
  };
  bind(toggleLanguageIndo, [](SettingManager& s) { s.SetLanguage("id"); });
  bind(toggleLanguageEng, [](SettingManager& s) { s.SetLanguage("en"); });
  // These numbers must agree with ShowQuality. Going from low to high sends 0 as low turns off,
  // then 2 as high turns on, so 2 remains.
  bind(toggleQualityLow, [](SettingManager& s) { s.SetGraphicQuality(0); });
  bind(toggleQualityMed, [](SettingManager& s) { s.SetGraphicQuality(1); });
  bind(toggleQualityHigh, [](SettingManager& s) { s.SetGraphicQuality(2); });
}

// Only turns the matching toggle on and does not turn the other one off. A code other than these
// two changes nothing.
void UISettings::ShowLocale(const std::string& code) {
  if (code == "id") {
    if (eng::Toggle* t = toggleLanguageIndo.get()) t->SetIsOnWithoutNotify(true);
  } else if (code == "en") {
    if (eng::Toggle* t = toggleLanguageEng.get()) t->SetIsOnWithoutNotify(true);
  }
}

void UISettings::ShowQuality(int index) {
  // Maps 0, 1 and 2 to low, medium and high; another index gives nullptr and leaves the toggles as
  // they are.
  eng::Handle<eng::Toggle>* which = index == 0   ? &toggleQualityLow
                                    : index == 1 ? &toggleQualityMed
                                    : index == 2 ? &toggleQualityHigh
                                                 : nullptr;
  if (which)
    if (eng::Toggle* t = which->get()) t->SetIsOnWithoutNotify(true);
}

void UISettings::OnDisable() {
  SettingManager* settings = settingManager.get();
  eng::Slider* slider = sliderCameraSensitifity.get();
  // The manager handle is filled in Start, so a disable before that writes nothing.
  if (settings && slider) settings->SetCameraSensitifity(slider->value());
}

// Runs on destroy and not on disable, so a hidden panel keeps following the manager and is up to
// date when shown again. The flag limits the work to one time.
void UISettings::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (SettingManager* s = settingManager.get()) {
    s->OnLocaleSet.UnsubscribeOwner(this);
    s->OnQualitySet.UnsubscribeOwner(this);
    s->OnCameraSensitifitySet.UnsubscribeOwner(this);
  }
}

void UISettings::OnDestroy() { Unsubscribe(); }

void UISettings::RedeemCode() {
  // Only asks the canvas manager to open the other panel; this one is not closed here.
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get()) hub->OpenPanelRedeemCode();
}

void UISettings::TeleportHome() {
  if (PlayerManager* player = PlayerManager::instance.get()) player->TeleportToInitialPosition();
}
