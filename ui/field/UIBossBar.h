#pragma once
// The boss arena's bar: the boss's name and its health, redrawn on every
// hit the boss takes.
#include "creatures/BossBarView.h"
#include "creatures/DinoBase.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "ui/UIProgressBar.h"

class UIBossBar : public eng::Component, public BossBarView {
 public:
  eng::Handle<eng::Label> textBossName;
  eng::Handle<UIProgressBar> bossHealthBar;
  eng::Handle<DinoBase> dinoBoss;

  void SetBoss(DinoBase* data) override;
  void TakeOutBoss();
  void DrawHealth();

  void OnDestroy() override { TakeOutBoss(); }
  static void Reflect(eng::FieldList<UIBossBar>& f) {
    f.Field("textBossName", &UIBossBar::textBossName)
        .Field("bossHealthBar", &UIBossBar::bossHealthBar)
        .Callable("TakeOutBoss", &UIBossBar::TakeOutBoss);
  }
};
