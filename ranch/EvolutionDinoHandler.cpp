#include "ranch/EvolutionDinoHandler.h"

#include "creatures/DinoSpeciesData.h"

void EvolutionDinoHandler::Reflect(eng::FieldList<EvolutionDinoHandler>& f) {
  f.Field("_particleEffectEvolution", &EvolutionDinoHandler::_particleEffectEvolution)
      .Field("_notificationParticleParent", &EvolutionDinoHandler::_notificationParticleParent);
}

void EvolutionDinoHandler::InitializeEffect(const OwnedDinoPtr& dino) {
  // One dino at a time: a second binding must not leave the first one
  // spawning effects here.
  StopWatching();
  if (dino) {
    watched_ = dino;
    dino->OnReadyToEvolution.Subscribe([this] { SpawnEffect(); }, this);
  }
  if (DinoSpeciesData* species = GetComponentInChildren<DinoSpeciesData>())
    _notificationParticleParent = species->notificationParticleParent;
}

void EvolutionDinoHandler::SpawnEffect() {
  if (_particleEffectEvolution.key.empty()) return;
  // Without the model's notice point the effect still shows over this object.
  eng::GameObject* parent = _notificationParticleParent.get();
  eng::Instantiate(_particleEffectEvolution, parent ? &parent->transform() : &transform());
}

void EvolutionDinoHandler::StopWatching() {
  if (OwnedDinoPtr dino = watched_.lock()) dino->OnReadyToEvolution.UnsubscribeOwner(this);
  watched_.reset();
}

void EvolutionDinoHandler::OnDestroy() { StopWatching(); }
