/*
 * Describes a prize as a kind plus a slot for each kind. rewardType says which slot counts, and
 * code should ask it, or the bool methods, before reading a reference, since the unused ones may
 * be empty.
 */
#pragma once
// One prize: money, an item, a dino or a skin. Held inline in authored data
// (quests, achievements, ...) and never saved.
#include "core/data/Cost.h"
#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "core/data/SkinDataSO.h"

enum class REWARD_TYPE { CURRENCY = 0, ITEM = 1, DINO = 2, SKIN = 3 };
// The names stand in the same order as the enumerators; keep the two lists in step.
DINO_ENUM_NAMES(REWARD_TYPE, "CURRENCY", "ITEM", "DINO", "SKIN")

struct RewardData {
  REWARD_TYPE rewardType = REWARD_TYPE::CURRENCY;
  int amount = 0;
  Cost currencyReward;
  eng::AssetRef<ItemData> itemReward;
  eng::AssetRef<DinoDataSO> dinoReward;
  eng::AssetRef<SkinDataSO> skinReward;

  bool isCurrency() const { return rewardType == REWARD_TYPE::CURRENCY; }
  bool isItem() const { return rewardType == REWARD_TYPE::ITEM; }
  bool isDino() const { return rewardType == REWARD_TYPE::DINO; }
  bool isSkin() const { return rewardType == REWARD_TYPE::SKIN; }

  // The slots of all four kinds are listed whatever rewardType is, so a prize left over from
  // another kind can stay in content without taking effect.
  static void Reflect(eng::FieldList<RewardData>& f) {
    f.Field("rewardType", &RewardData::rewardType)
        .Field("amount", &RewardData::amount)
        .Field("currencyReward", &RewardData::currencyReward)
        .Field("itemReward", &RewardData::itemReward)
        .Field("dinoReward", &RewardData::dinoReward)
        .Field("skinReward", &RewardData::skinReward);
  }
};
