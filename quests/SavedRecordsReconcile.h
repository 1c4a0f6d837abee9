#pragma once
// What a load does with the saved quest or achievement records, the same
// for both engines: the engine's own record of each saved id takes the
// saved state, and the active list comes back as pointers to those records.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/Log.h"

// `find` gives the engine's record of an id, or null for one the game no
// longer has: such a saved record is dropped, with one warning naming
// `kind` ("quest", "achievement") and the id.
//
// 1. The full list takes the saved state (the last saved record of an id
//    wins).
// 2. The active list points at those same records. Older saves could hold
//    a separate active copy that moved on alone; its flags and progress are
//    folded in, so nothing either copy reached is lost.
template <class Status, class Find>
std::vector<Status*> ReconcileSavedRecords(const std::vector<Status>& savedAll, const std::vector<Status>& savedActive,
                                           std::string Status::*id, Find find, const std::string& kind) {
  std::set<std::string> dropped;
  auto drop = [&](const std::string& missing) {
    if (dropped.insert(missing).second)
      eng::Log::Warning("Saved " + kind + " '" + missing + "' is not in the game any more; its record is dropped");
  };
  for (const Status& q : savedAll) {
    Status* p = find(q.*id);
    if (!p) {
      drop(q.*id);
      continue;
    }
    p->isActive = q.isActive;
    p->isCompleted = q.isCompleted;
    p->isClaimed = q.isClaimed;
    p->currentProgress = q.currentProgress;
    p->targetProgress = q.targetProgress;
  }
  std::vector<Status*> active;
  for (const Status& q : savedActive) {
    Status* p = find(q.*id);
    if (!p) {
      drop(q.*id);
      continue;
    }
    p->isActive = p->isActive || q.isActive;
    p->isCompleted = p->isCompleted || q.isCompleted;
    p->isClaimed = p->isClaimed || q.isClaimed;
    p->currentProgress = std::max(p->currentProgress, q.currentProgress);
    if (std::find(active.begin(), active.end(), p) == active.end()) active.push_back(p);
  }
  return active;
}
