/*
 * Decides whether the current player may use a code, and checks code assets for empty or repeated
 * keys as they load.
 */
#include "quests/RedeemCodeSO.h"

#include <algorithm>

#include "core/data/AssetChecks.h"
#include "player/PlayerDataManager.h"

using asset_checks::Require;

bool RedeemCodeSO::IsValidPlayerName() const {
  // With the check on, the name must equal a listed one exactly; an empty list admits nobody, and
  // neither does a missing player manager.
  if (!isNeedToCheckPlayerName) return true;
  PlayerDataManager* player = PlayerDataManager::instance.get();
  if (!player) return false;
  const std::string& name = player->playerName;
  return std::find(validPlayerNames.begin(), validPlayerNames.end(), name) != validPlayerNames.end();
}

void RedeemCodeSO::Validate(eng::LoadContext& ctx) {
  Require(ctx, !ID.empty(), "ID", "a redeem code needs an ID");
  Require(ctx, !redeemCode.empty(), "redeemCode", "a redeem code cannot be empty");
  eng::World* world = ctx.world ? ctx.world : eng::World::TryCurrent();
  // Without a world there are no other assets to compare with, so only the two checks above apply.
  if (!world) return;
  for (const RedeemCodeSO* other : world->Service<eng::AssetDatabase>().All<RedeemCodeSO>()) {
    if (other == this) break;  // each pair is reported once, at the later asset
    Require(ctx, other->redeemCode != redeemCode, "redeemCode", "the code is also the code of '" + other->id + "'");
    Require(ctx, other->ID != ID, "ID", "the ID is also the ID of '" + other->id + "'");
  }
}
