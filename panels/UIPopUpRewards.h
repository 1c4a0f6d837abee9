/*
 * Takes a prize in any of several payload shapes and shows it on a single reward card. The hub's
 * call lands in the Set override matching its arguments, which forwards to the SetReward overload
 * of the same shape. Show is the one place here that writes to the card.
 */
#pragma once
// The pop-up that shows one prize. The panel hub makes a new one for every
// prize (several prizes at once show several pop-ups); its close button
// removes it.
#include <string>

#include "core/data/Cost.h"
#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "core/data/RewardData.h"
#include "core/data/SkinDataSO.h"
#include "engine/runtime/Runtime.h"
#include "panels/UIRewardCard.h"
#include "ui/PanelData.h"

// Each base stands for one payload shape. A new kind of prize needs a further base, its Set
// override and a SetReward overload to forward to.
class UIPopUpRewards : public eng::Component,
                       public PanelData<const RewardData&>,
                       public PanelData<Cost>,
                       public PanelData<const ItemData*, int>,
                       public PanelData<const DinoDataSO*, int>,
                       public PanelData<const SkinDataSO*, int>,
                       public PanelData<const std::string&, const std::string&, int> {
 public:
  eng::Handle<UIRewardCard> rewardCard;

  void SetReward(const RewardData& reward);
  void SetReward(Cost currencyGet);
  void SetReward(const ItemData* itemData, int amount);
  void SetReward(const DinoDataSO* dinoData, int amount);
  void SetReward(const SkinDataSO* skinData, int amount);
  void SetReward(const std::string& titleReward, const std::string& iconReward, int amount);
  // Its close button.
  void DestroyPanel() { world().Destroy(gameObject()); }

  // What the hub hands it.
  void Set(const RewardData& r) override { SetReward(r); }
  void Set(Cost c) override { SetReward(c); }
  void Set(const ItemData* i, int n) override { SetReward(i, n); }
  void Set(const DinoDataSO* d, int n) override { SetReward(d, n); }
  void Set(const SkinDataSO* s, int n) override { SetReward(s, n); }
  // Title first, icon second: both are strings, so a swapped pair would still compile.
  void Set(const std::string& t, const std::string& i, int n) override { SetReward(t, i, n); }

  static void Reflect(eng::FieldList<UIPopUpRewards>& f) {
    f.Field("rewardCard", &UIPopUpRewards::rewardCard).Callable("DestroyPanel", &UIPopUpRewards::DestroyPanel);
  }

 private:
  // Pass the authored name, since the card localizes it itself; an amount of 3 appears as "x3".
  // Without a card this does nothing.
  void Show(const std::string& name, const std::string& icon, int amount) {
    if (UIRewardCard* card = rewardCard.get()) card->Set(name, icon, amount);
  }
};
