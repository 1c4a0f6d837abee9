#pragma once
// A petting target for a dino of the simple pen state machine; the world
// target keeps the base interaction.
#include "player/InteractableObject.h"
#include "player/ObjectTakerController.h"

class DinoKandangAI;

class PetDino : public InteractableObject {
 public:
  eng::Handle<DinoKandangAI> dinoKandangAI;
  eng::Handle<ObjectTakerController> objectTakerController;

  void Start() override;
  // Petting takes an empty hand.
  void GetPet();

  static void Reflect(eng::FieldList<PetDino>& f);
};
