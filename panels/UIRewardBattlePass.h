#pragma once
// One card of the battle-pass track: the reward's icon and amount, and a
// claim button usable until the entry is claimed. A threshold marker
// (UIBattlePassCheckPoint) shows the points a second-row entry needs.
#include <string>

#include "economy/BattlePassDataSO.h"
#include "economy/RewardClass.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIRewardBattlePass : public eng::Component {
 public:
  eng::AssetRef<BattlePassDataSO> data;
  eng::Handle<eng::Label> textRewardAmount;
  eng::Handle<eng::Image> imgRewardIcon;
  eng::Handle<eng::Button> btnClaim;

  void SetReward(const std::string& rewardIcon, int amount) {
    if (eng::Image* i = imgRewardIcon.get()) i->sprite = rewardIcon;
    if (eng::Label* l = textRewardAmount.get()) l->SetText(std::to_string(amount));
  }
  void SetClaimed(bool isClaimed) {
    if (eng::Button* b = btnClaim.get()) b->interactable = !isClaimed;
  }
  // Refused by the transaction manager while the points fall short.
  void Claim() { RewardClass::ClaimRewardBattlePass(data.get()); }

  static void Reflect(eng::FieldList<UIRewardBattlePass>& f) {
    f.Field("textRewardAmount", &UIRewardBattlePass::textRewardAmount)
        .Field("imgRewardIcon", &UIRewardBattlePass::imgRewardIcon)
        .Field("btnClaim", &UIRewardBattlePass::btnClaim)
        .Callable("Claim", &UIRewardBattlePass::Claim);
  }
};

class UIBattlePassCheckPoint : public eng::Component {
 public:
  eng::Handle<eng::Label> textAmount;

  void Set(int amount) {
    if (eng::Label* l = textAmount.get()) l->SetText(std::to_string(amount));
  }
  void SetReadyToClaim() {}
  void SetAlreadyClaimed() {}

  static void Reflect(eng::FieldList<UIBattlePassCheckPoint>& f) {
    f.Field("textAmount", &UIBattlePassCheckPoint::textAmount);
  }
};
