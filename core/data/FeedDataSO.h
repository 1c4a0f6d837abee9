/*
 * Extends the item fields with a feeding strength and a diet, both checked at load after the
 * item's own checks.
 */
#pragma once
// Food for dinos and the player.
#include "core/data/ItemData.h"

class FeedDataSO : public ItemData {
 public:
  int feedPower = 0;
  DinoDietType dinoFeedType = DinoDietType::Herbivore;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<FeedDataSO>& f) {
    f.Inherit<ItemData>().Field("feedPower", &FeedDataSO::feedPower).Field("dinoFeedType", &FeedDataSO::dinoFeedType);
  }
};
