#pragma once
// The smaller world targets: a bone giving battle-pass points and a
// treasure box giving 99 of its item.
#include "core/data/ItemData.h"
#include "player/InteractableObject.h"

class PickableBoneBattlePassPoin : public InteractableObject {
 public:
  int battlePassPoin = 1;
  eng::Event<PickableBoneBattlePassPoin*> OnPicked;

  void Interact() override { Picked(); }
  void Picked();
  static void Reflect(eng::FieldList<PickableBoneBattlePassPoin>& f);
};

class Interactable_TreasureBox : public InteractableObject {
 public:
  eng::AssetRef<ItemData> item;

  void Interact() override;
  static void Reflect(eng::FieldList<Interactable_TreasureBox>& f);
};
