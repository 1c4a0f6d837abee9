#pragma once
// A pose of a model: for each named part, an offset from its rest pose
// (added to the rest position, applied after the rest rotation).
#include <map>
#include <string>
#include <string_view>

#include "engine/runtime/Math.h"

namespace eng {

struct PartPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

// Looked up by any string kind, so a generator's part names make no copies.
using Pose = std::map<std::string, PartPose, std::less<>>;

// The part's entry, added at rest if the pose has none yet.
inline PartPose& PoseSlot(Pose& pose, std::string_view part) {
  auto it = pose.find(part);
  if (it == pose.end()) it = pose.emplace(std::string(part), PartPose{}).first;
  return it->second;
}

// Weighted mix of two poses; a part missing from one side counts as its rest pose.
Pose BlendPoses(const Pose& a, const Pose& b, float weightOfB);

}  // namespace eng
