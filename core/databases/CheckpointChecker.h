#pragma once
// The story chapters this build includes, for features gated by a chapter.
#include <vector>

#include "core/data/ChapterCheckpoint.h"
#include "engine/runtime/Runtime.h"

class CheckpointChecker : public eng::Component {
 public:
  static inline eng::Handle<CheckpointChecker> instance;
  std::vector<eng::AssetRef<ChapterCheckpoint>> checkPoints;

  // True for no checkpoint (an ungated feature), else when that very asset is
  // included (identity, not name).
  bool CheckIfIncluded(const ChapterCheckpoint* checkpoint) const;

  void Awake() override;
  static void Reflect(eng::FieldList<CheckpointChecker>& f) { f.Field("checkPoints", &CheckpointChecker::checkPoints); }
};
