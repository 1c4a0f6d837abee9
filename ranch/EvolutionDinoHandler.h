#pragma once
// Shows the ready-to-evolve effect over a dino's model the moment the dino
// becomes ready to evolve.
#include <memory>

#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class EvolutionDinoHandler : public eng::Component {
 public:
  eng::TemplateRef _particleEffectEvolution;
  eng::Handle<eng::GameObject> _notificationParticleParent;

  void InitializeEffect(const OwnedDinoPtr& dino);

  void OnDestroy() override;
  static void Reflect(eng::FieldList<EvolutionDinoHandler>& f);

 private:
  void SpawnEffect();
  void StopWatching();
  // The dino whose readiness is watched; the registry owns it.
  std::weak_ptr<OwnedDino> watched_;
};
