#pragma once
// The scene's screen effects: coins or gems that burst from a UI element
// and fly to the HUD's wallet after a gain.
//
//   UIVFXManager::instance->ShowVFXBurst(Cost{CURRENCY_TYPE::GOLD, 50}, claimButton);
//
// Gold and diamonds fly to the icons of the HUD's currency strip (found in
// the scene when not set); player points and other kinds show nothing.
#include "core/data/Cost.h"
#include "core/hub/CurrencyBurst.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "ui/hud/UIPlayerCurrency.h"

// The simulation reaches it as its CurrencyBurst (core/hub/CurrencyBurst.h).
class UIVFXManager : public CurrencyBurst {
 public:
  static inline eng::Handle<UIVFXManager> instance;

  // Makes `instance` the effects that CurrencyBurst::Current() finds.
  UIVFXManager();

  eng::Handle<eng::Canvas> canvas;                // the coins fly on it
  eng::Handle<UIPlayerCurrency> playerUICurrency;  // the HUD's currency strip
  eng::TemplateRef currencyBurstGoldVFX;
  eng::TemplateRef currencyBurstDiamondVFX;

  // Coins or gems of `cost` burst from `source` (a UI object) to the wallet.
  void ShowVFXBurst(Cost cost, eng::GameObject* source) override;

  void Awake() override;
  static void Reflect(eng::FieldList<UIVFXManager>& f);

 private:
  UIPlayerCurrency* Strip();
  // A UI object's pivot on screen; any other object through the camera.
  bool ScreenPointOf(eng::GameObject* go, eng::Vec2& screen) const;
};
