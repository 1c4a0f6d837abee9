/*
 * Spawn creates the template and writes its number straight away, then each Update ages the
 * object, moves it up, refreshes the text's alpha and destroys the object once its age reaches
 * lifetime.
 */
#include "engine/render/DamageNumber.h"

#include <cmath>
#include <cstdio>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

namespace eng {

DamageNumber* DamageNumber::Spawn(const TemplateRef& tmpl, Vec3 position, float number) {
  if (tmpl.empty()) return nullptr;
  GameObject* go = Instantiate(tmpl, position, Quat(1, 0, 0, 0));
  if (!go) return nullptr;
  auto* dn = go->GetComponent<DamageNumber>();
  if (!dn) {
    Log::Error("Damage number template '" + tmpl.key + "' has no DamageNumber");
    // The instance already exists here; without the component nothing in it would count down its
    // lifetime and remove it.
    go->world().Destroy(go);
    return nullptr;
  }
  dn->SetNumber(number);
  return dn;
}

void DamageNumber::SetNumber(float value) {
  number_ = value;
  // Also before Awake, when spawned inside a scene still being built.
  WorldText* text = label ? label.get() : GetComponent<WorldText>();
  if (!text) return;
  char buf[32];
  // NaN and infinity show as "?". A value within 0.0001 of a whole number prints without decimals,
  // while 2.97 is too far off and prints as "3.0".
  if (!std::isfinite(value))
    std::snprintf(buf, sizeof buf, "?");
  else if (std::fabs(value - std::round(value)) < 1e-4f)
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value));
  else
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
  text->text = buf;
}

void DamageNumber::Awake() {
  if (!label) label = GetComponent<WorldText>();
  ApplyFade();
}

void DamageNumber::Update() {
  const float dt = Time::deltaTime();
  age_ += dt;
  transform().Translate(Vec3(0, riseSpeed * dt, 0));
  ApplyFade();
  if (age_ >= lifetime) world().Destroy(gameObject());
}

void DamageNumber::ApplyFade() {
  WorldText* text = label.get();
  if (!text) return;
  const float left = lifetime - age_;
  // With lifetime 1 and fadeTime 0.4, alpha stays 1 until age 0.6 and is 0.5 at age 0.8. A
  // fadeTime of 0 or less avoids the division and cuts straight from 1 to 0.
  text->alpha = fadeTime > 0 ? Mathf::Clamp01(left / fadeTime) : (left > 0 ? 1.0f : 0.0f);
}

void DamageNumber::Reflect(FieldList<DamageNumber>& f) {
  f.Field("lifetime", &DamageNumber::lifetime)
      .Field("fadeTime", &DamageNumber::fadeTime)
      .Field("riseSpeed", &DamageNumber::riseSpeed)
      .Field("label", &DamageNumber::label);
}

}  // namespace eng
