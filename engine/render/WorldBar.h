#pragma once
// A bar floating in the world above its object that always faces the
// screen (health bars over dinos and villains): a back quad and a fill quad
// growing from the left.
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

class WorldBar : public Component {
 public:
  Vec3 offset{0, 2, 0};    // from the object's position, in world units
  Vec2 size{1.0f, 0.12f};  // width and height in metres
  Color fillColor{0.85f, 0.12f, 0.1f, 1};
  Color backColor{0.08f, 0.08f, 0.08f, 0.8f};

  float fill() const { return fill_; }
  // Clamped to 0..1; not-a-number reads as empty.
  void SetFill(float value);
  void SetFill(float current, float max) { SetFill(max > 0 ? current / max : 0.0f); }
  Vec3 anchor() const;  // the bar's centre in world space

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(FieldList<WorldBar>& f);

 private:
  float fill_ = 1;
};

}  // namespace eng
