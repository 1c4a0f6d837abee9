#pragma once
// A claim gives its reward and sets its mark as one save. Open one for the
// whole claim: every area that asks to be saved meanwhile (the wallet, the
// bag, the owned dinos, the claim's own record) is written at once,
// whatever the auto-save switch and the throttle windows say, so the
// frame's one write holds the mark with everything the reward changed. A
// game killed after that frame finds both, one killed before it finds
// neither.
//
//   void ShelterRecord::Claim(...) {
//     ClaimSave claim;
//     RewardClass::GetReward(gold, 1);   // the wallet's save, written
//     amountProduced = 0;
//     SavePens(false);                   // the pen's, written
//   }
#include <exception>
#include <initializer_list>
#include <string>

#include "core/save/SaveManager.h"

class ClaimSave {
 public:
  // `marks`: areas the claim changes without asking for their save,
  // written when the claim closes.
  explicit ClaimSave(std::initializer_list<SaveAreaId> marks = {}) : save_(SaveManager::Instance) {
    if (SaveManager* save = save_.get()) save->BeginClaim(marks);
  }
  ~ClaimSave() {
    SaveManager* save = save_.get();
    if (!save) return;
    try {
      save->EndClaim();
    } catch (const std::exception& e) {
      eng::Log::Error(std::string("A claim's save failed: ") + e.what());
    }
  }
  ClaimSave(const ClaimSave&) = delete;
  ClaimSave& operator=(const ClaimSave&) = delete;

 private:
  eng::Handle<SaveManager> save_;
};
