#pragma once
// A health bar hanging in the world (over a dino or a pen) that always
// faces the screen. UpdateTakeDamage feeds it.
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "ui/UIProgressBar.h"

class HealthBarUIWorld : public eng::Component {
 public:
  eng::Handle<eng::Camera> mainCamera;
  eng::Handle<eng::Canvas> canvas;  // the world-space canvas that turns
  eng::Handle<UIProgressBar> uiHealthBar;

  void UpdateTakeDamage(int currentHp, int maxHp);

  void Start() override { mainCamera = eng::Camera::main(); }
  void FixedUpdate() override;
  static void Reflect(eng::FieldList<HealthBarUIWorld>& f) {
    f.Field("canvas", &HealthBarUIWorld::canvas).Field("uiHealthBar", &HealthBarUIWorld::uiHealthBar);
  }
};
