#pragma once
// A villain's melee blow: while in reach it strikes, the hit lands a few
// physics steps into the swing (on the pen dino, or on the player who hurt
// it), and the next swing waits for the swing's end and the cooldown.
#include "creatures/DamageClass.h"
#include "engine/runtime/Runtime.h"

class VillainVillager;

class Villain_Attack : public eng::Component {
 public:
  eng::Handle<VillainVillager> villain;
  DamageClass dmg;
  float atkCooldown = 1;
  int frameToWait = 10;
  float attackTotalDuration = 2;
  float currentAtkCooldown = 0;
  bool flagDoAttack = false;

  void Awake() override;
  // Called every frame the villain is in reach of its target.
  void Attacking();
  void DoAttack();

  static void Reflect(eng::FieldList<Villain_Attack>& f);

 private:
  eng::Routine Blow();
};
