#pragma once
// One redeem code: the text the player types, who may use it and what it gives.
#include <string>
#include <vector>

#include "core/data/RewardData.h"
#include "engine/runtime/Assets.h"

class RedeemCodeSO : public eng::Asset {
 public:
  std::string ID;          // the saved record's key
  std::string redeemCode;  // typed exactly, letter case and spaces included
  bool isNeedToCheckPlayerName = false;
  std::vector<std::string> validPlayerNames;
  std::vector<RewardData> reward;

  // True when anyone may use it, else when the player's name is listed.
  bool IsValidPlayerName() const;

  // An empty ID or code, or a code or ID another code asset already has,
  // is a content error: an empty code would match empty input, and a
  // duplicate would make one of the two unreachable.
  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<RedeemCodeSO>& f) {
    f.Field("ID", &RedeemCodeSO::ID)
        .Field("redeemCode", &RedeemCodeSO::redeemCode)
        .Field("isNeedToCheckPlayerName", &RedeemCodeSO::isNeedToCheckPlayerName)
        .Field("validPlayerNames", &RedeemCodeSO::validPlayerNames)
        .Field("reward", &RedeemCodeSO::reward);
  }
};
