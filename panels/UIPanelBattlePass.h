#pragma once
// The battle-pass panel: the player's points, and one card per entry of the
// track (second-row entries with a threshold marker). The cards are made on
// the first frame and kept; their claim buttons follow the claim records.
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "panels/UIRewardBattlePass.h"
#include "ui/UIProgressBar.h"

class BattlePassManager;
class CurrencyManager;

class UIPanelBattlePass : public eng::Component {
 public:
  eng::Handle<BattlePassManager> battlePassManager;
  eng::Handle<CurrencyManager> currencyManager;
  eng::Handle<eng::Label> textPlayerBattlePassPoin;
  eng::Handle<UIProgressBar> progressBattlePass;
  eng::Handle<eng::GameObject> parentContentFreeReward, parentContentPremiumReward, parentBattlePassCheckPoint;
  eng::TemplateRef cardTemplate, checkPointTemplate;
  std::vector<eng::Handle<UIRewardBattlePass>> uIRewardBattles;
  std::vector<eng::Handle<UIBattlePassCheckPoint>> uiCheckPoints;

  void OnBattlePassPoinChanged(int obj);
  void UpdateRewardCard();
  void GenerateRewardButton();
  void OnRewardClaimed(const BattlePassDataSO* sO) { UIRewardCardClaimedUpdate(sO); }
  void UIRewardCardClaimedUpdate(const BattlePassDataSO* data);

  void OnEnable() override;
  void Start() override { GenerateRewardButton(); }
  void OnDisable() override;
  static void Reflect(eng::FieldList<UIPanelBattlePass>& f);

 private:
  void TakeManagers();
};
