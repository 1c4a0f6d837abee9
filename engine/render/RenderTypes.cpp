/*
 * Ties each render component type to the name the component registry knows it by. Nothing here
 * registers itself at start-up: the list takes effect when RegisterRenderTypes is called, so that
 * call has to come before these names are looked up.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/DamageNumber.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/LODGroup.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PrimitiveModel.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldText.h"
#include "engine/runtime/Registry.h"

namespace eng {

void RegisterRenderTypes() {
  // The string is given separately from the type, so renaming a class does not change its
  // registered name.
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<LineRenderer>("LineRenderer");
  ComponentRegistry::Register<WorldBar>("WorldBar");
  ComponentRegistry::Register<LODGroup>("LODGroup");
  ComponentRegistry::Register<SceneLighting>("SceneLighting");
  ComponentRegistry::Register<PrimitiveModel>("PrimitiveModel");
  ComponentRegistry::Register<WorldText>("WorldText");
  ComponentRegistry::Register<DamageNumber>("DamageNumber");
  ComponentRegistry::Register<ParticleBurst>("ParticleBurst");
  ComponentRegistry::Register<FeedbackPlayer>("FeedbackPlayer");
}

}  // namespace eng
