#pragma once
// The HUD's battle-pass button: the points so far; opens the battle pass.
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"

class CurrencyManager;

class UIButtonBattlePassHUD : public eng::Component {
 public:
  eng::Handle<CurrencyManager> currencyManager;  // taken on the first frame
  eng::Handle<eng::Label> textAmount;

  void OpenPanel();

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIButtonBattlePassHUD>& f);

 private:
  void Draw(int points);
  eng::Subscription sub_ = 0;
};
