#pragma once
// The notification of one login reward; dismissing it moves the counters.
#include <string>
#include <vector>

#include "devtools/DailyRewards.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class RewardPanel : public eng::Component {
 public:
  int coin = 0;
  int diamonds = 0;
  eng::Handle<eng::Label> contentText;
  eng::Handle<eng::Image> contentImage;
  // Sprite paths indexed by RewardType.
  std::vector<std::string> contentSprite;

  void SetData(int _coin, int _diamonds, RewardType rewardType, int value);
  // The panel's button.
  void Flush();

  static void Reflect(eng::FieldList<RewardPanel>& f);
};
