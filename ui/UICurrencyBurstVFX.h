#pragma once
// A pile of coins that bursts out, flies to a point and vanishes. The coins
// are the children of the effect's template (their number and look are
// authored). The effect removes itself and every coin 3 s (real time)
// after the burst.
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

class UICurrencyBurstVFX : public eng::Component {
 public:
  eng::Handle<eng::GameObject> pileOfCoins;  // its own object
  std::vector<eng::Handle<eng::GameObject>> bursts;

  // `start` and `end` are local points of the canvas rectangle (origin at
  // its pivot), which is also where the coins fly.
  void ShowVFXBurst(eng::Vec2 start, eng::Vec2 end, eng::RectTransform* canvas);

  void Awake() override { pileOfCoins = gameObject(); }
  static void Reflect(eng::FieldList<UICurrencyBurstVFX>&) {}

  static constexpr float kCoinGap = 0.1f;   // between two coins' launches
  static constexpr float kLifetime = 3.0f;  // real seconds

 private:
  eng::Routine RemoveLater();
};
