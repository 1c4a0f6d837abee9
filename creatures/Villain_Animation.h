#pragma once
// A villain's animator flags and its puff of smoke when it comes and goes.
#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"

class Villain_Animation : public eng::Component {
 public:
  eng::Handle<eng::Animator> anim;
  eng::TemplateRef vfxSmoke;

  void SetWalk();
  void SetRun();
  void SetStopWalking();
  void SetAttack();
  void SpawnSmokeVFX();

  static void Reflect(eng::FieldList<Villain_Animation>& f) {
    f.Field("anim", &Villain_Animation::anim).Field("vfxSmoke", &Villain_Animation::vfxSmoke);
  }
};
