#pragma once
// A number that pops up where a hit landed, rises, fades out and then
// removes its object: the behaviour of a damage-number template, whose
// WorldText shows the number.
#include "engine/render/WorldText.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

namespace eng {

class DamageNumber : public Component {
 public:
  float lifetime = 1.0f;    // seconds of game time from spawn to removal
  float fadeTime = 0.4f;    // the last part of the life, fading to nothing
  float riseSpeed = 1.2f;   // metres a second, straight up
  Handle<WorldText> label;  // the text showing the number; its object's own when empty

  // Creates the template at `position` showing `number`. Null when the
  // template is unset, missing (logged) or has no DamageNumber.
  static DamageNumber* Spawn(const TemplateRef& tmpl, Vec3 position, float number);

  // Whole numbers show without decimals, others with one.
  void SetNumber(float value);
  float number() const { return number_; }
  float age() const { return age_; }

  void Awake() override;
  void Update() override;
  static void Reflect(FieldList<DamageNumber>& f);

 private:
  void ApplyFade();
  float number_ = 0;
  float age_ = 0;
};

}  // namespace eng
