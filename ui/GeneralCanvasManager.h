#pragma once
// The scene's panel hub. Gameplay code opens panels and reward pop-ups only
// through it. Until the panels exist the operations do nothing; each is
// virtual so the panels can be filled in (and stood in for) one by one.
#include <string>

#include "economy/RewardData.h"
#include "engine/runtime/Runtime.h"

class GeneralCanvasManager : public eng::Component {
 public:
  static inline eng::Handle<GeneralCanvasManager> instance;

  // Shows the not-enough-currency panel (made once, shown again later).
  virtual void OpenNotEnoughCurrency() {}
  // A new reward pop-up for a whole record, or for a free title and icon.
  virtual void PopUpReward(const RewardData& /*rewardData*/) {}
  virtual void PopUpReward(const std::string& /*titleReward*/, const std::string& /*iconReward*/, int /*amount*/) {}

  void Awake() override;
};
