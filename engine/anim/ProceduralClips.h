#pragma once
// Clip generators that move our models' parts by formula instead of keys.
// Each takes the clip's phase in [0, 1] and a strength (1 = normal) and
// writes the parts it moves. Parts: "Body", "Head", "Tail", "LegFL",
// "LegFR", "LegBL", "LegBR".
#include <string>
#include <vector>

#include "engine/anim/Pose.h"

namespace eng {

using PoseGenerator = void (*)(float phase, float amount, Pose& out);

struct ProceduralClipKind {
  const char* name;
  PoseGenerator generate;
  std::vector<std::string> parts;
};

// "idle_bob", "walk", "attack_lunge", "eat_nod", "fall_over", "struggle",
// "tail_wag"; null for any other name.
const ProceduralClipKind* FindProceduralClip(const std::string& name);
std::vector<std::string> ProceduralClipNames();

}  // namespace eng
