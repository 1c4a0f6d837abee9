#pragma once
// A pose of a model: for each named part, an offset from its rest pose
// (added to the rest position, applied after the rest rotation).
#include <map>
#include <string>

#include "engine/runtime/Math.h"

namespace eng {

struct PartPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

using Pose = std::map<std::string, PartPose>;

// Weighted mix of two poses; a part missing from one side counts as its rest pose.
Pose BlendPoses(const Pose& a, const Pose& b, float weightOfB);

}  // namespace eng
