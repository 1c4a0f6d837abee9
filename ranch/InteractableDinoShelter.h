#pragma once
// The world target of a pen dino: with bare hands it pets the dino (or
// evolves it once ready), with food in the hand it feeds it, with the knife
// it butchers it.
#include <string>

#include "core/data/FeedDataSO.h"
#include "engine/runtime/Runtime.h"
#include "player/InteractableObject.h"

class DinoShelter;

class InteractableDinoShelter : public InteractableObject {
 public:
  int _handIndex = 0;
  int _knifeIndex = 3;
  eng::Handle<DinoShelter> dinoShelter;

  bool IsHand() const;
  bool IsReadyToButch() const;
  bool IsHoldFeedItem() const;
  bool IsNotHoldAnyItem() const;
  bool IsReadyToEvolution() const;
  const FeedDataSO* FeedData() const;

  void Awake() override;
  void Interact() override;
  std::string GetInteractName() override;

  static void Reflect(eng::FieldList<InteractableDinoShelter>& f);

 private:
  int ActiveTool() const;
  bool MayFeedDirectly() const;
};
