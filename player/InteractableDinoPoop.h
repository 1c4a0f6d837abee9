#pragma once
// A dung heap: shovelled with the shovel for its reward (and a shovelling
// quest step), or picked up like any item when no shovelling quest is set.
#include "core/data/RewardData.h"
#include "engine/i18n/LocalizedString.h"
#include "player/ObjectPickup.h"

class InteractableDinoPoop : public ObjectPickup {
 public:
  eng::AssetRef<QuestDataSO> misiShovlDinoPoop;
  eng::LocalizedString interactShovel;
  RewardData shovelReward;

  void Interact() override;
  std::string GetInteractName() override;
  void ProgressQuest();

  static void Reflect(eng::FieldList<InteractableDinoPoop>& f);
};
