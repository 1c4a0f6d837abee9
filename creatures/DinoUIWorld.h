#pragma once
// The health bar floating over a field dino: shown by its first hit that
// does not kill, then following its health; switched off for good on bosses.
#include "creatures/DamageClass.h"
#include "engine/render/WorldBar.h"
#include "engine/runtime/Runtime.h"

class DinoBase;

class DinoUIWorld : public eng::Component {
 public:
  eng::Handle<DinoBase> dinoBase;
  bool isActive = true;
  eng::Handle<eng::GameObject> objCanvasWorld;
  eng::Handle<eng::GameObject> objHpBar;
  eng::Handle<eng::WorldBar> hpProgressBar;

  void Start() override;
  void OnDestroy() override;
  void SetActive(bool active);
  void OnTakeDamage(const DamageClass* dmg);

  static void Reflect(eng::FieldList<DinoUIWorld>& f) {
    f.Field("isActive", &DinoUIWorld::isActive)
        .Field("objCanvasWorld", &DinoUIWorld::objCanvasWorld)
        .Field("objHpBar", &DinoUIWorld::objHpBar)
        .Field("hpProgressBar", &DinoUIWorld::hpProgressBar);
  }
};
