/*
 * Fetches the object taker once in Start, and logs a pet only if it exists and its hand is empty.
 */
#include "ranch/PetDino.h"

#include "ranch/DinoKandangAI.h"

void PetDino::Reflect(eng::FieldList<PetDino>& f) {
  f.Inherit<InteractableObject>().Field("dinoKandangAI", &PetDino::dinoKandangAI);
}

void PetDino::Start() { objectTakerController = ObjectTakerController::Instance; }

void PetDino::GetPet() {
  const ObjectTakerController* hand = objectTakerController.get();
  if (hand && !hand->itemHolder) eng::Log::Info("Pet");
}
