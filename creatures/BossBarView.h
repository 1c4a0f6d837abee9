#pragma once
// What a boss arena hands its boss to: the HUD's boss bar implements it, so
// the arena can show the bar without knowing the UI.
class DinoBase;

class BossBarView {
 public:
  virtual ~BossBarView() = default;
  virtual void SetBoss(DinoBase* boss) = 0;
};
