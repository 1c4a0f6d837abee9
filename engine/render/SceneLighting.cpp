/*
 * Packs a scene's light into a plain LightingValues snapshot, and joins or leaves the renderer's
 * list as the component is enabled or disabled.
 */
#include "engine/render/SceneLighting.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"

namespace eng {

LightingValues SceneLighting::values() const {
  LightingValues v;
  Vec3 f = transform().forward();
  // A vector of almost no length cannot be normalised, so the default direction stays.
  if (glm::length(f) > 1e-6f) v.sunDirection = glm::normalize(f);
  v.sunColor = sunColor;
  v.sunIntensity = sunIntensity;
  v.ambientColor = ambientColor;
  v.fogColor = fogColor;
  v.fogStart = fogStart;
  v.fogEnd = fogEnd;
  v.fog = fog;
  return v;
}

void SceneLighting::OnEnable() { world().Service<Renderer>().Add(this); }
void SceneLighting::OnDisable() {
  if (Renderer* r = world().FindService<Renderer>()) r->Remove(this);
}

// The sun's direction is not a field: it follows from the object's rotation.
void SceneLighting::Reflect(FieldList<SceneLighting>& f) {
  f.Field("sunColor", &SceneLighting::sunColor)
      .Field("sunIntensity", &SceneLighting::sunIntensity)
      .Field("ambientColor", &SceneLighting::ambientColor)
      .Field("fogColor", &SceneLighting::fogColor)
      .Field("fogStart", &SceneLighting::fogStart)
      .Field("fogEnd", &SceneLighting::fogEnd)
      .Field("fog", &SceneLighting::fog);
}

}  // namespace eng
