#pragma once
// The battle-pass track and its claim marks. Every entry whose threshold
// the player's points have reached can be claimed once; the marks are one
// saved array.
#include <vector>

#include "core/save/SaveAreas.h"
#include "economy/BattlePassDataSO.h"
#include "engine/runtime/Runtime.h"

// A claim mark with the entry it belongs to (the entry is linked by id and
// never stored).
struct BattlePassClaimSlot {
  eng::AssetRef<BattlePassDataSO> data;
  std::string battlePassClaimID;
  bool isClaimed = false;
  void Claim() { isClaimed = true; }

  static void Reflect(eng::FieldList<BattlePassClaimSlot>& f) {
    f.Field("data", &BattlePassClaimSlot::data)
        .Field("battlePassClaimID", &BattlePassClaimSlot::battlePassClaimID)
        .Field("isClaimed", &BattlePassClaimSlot::isClaimed);
  }
};

class BattlePassManager : public eng::Component, public BattlePassSaveArea {
 public:
  static inline eng::Handle<BattlePassManager> Instance;

  std::vector<eng::AssetRef<BattlePassDataSO>> data;
  std::vector<BattlePassClaimSlot> battlePassRewards;
  eng::Event<const BattlePassDataSO*> OnRewardClaimed;

  const BattlePassDataSO* GetBattlePassData(const std::string& id) const;
  BattlePassClaimSlot* GetData(const BattlePassDataSO* entry);
  const BattlePassClaimSlot* GetData(const BattlePassDataSO* entry) const;
  bool IsClaimed(const BattlePassDataSO* entry) const;
  // Marks, announces, grants and writes the claim; an entry the track does
  // not hold or that was claimed already is refused (false).
  bool ClaimReward(const BattlePassDataSO* entry);
  int GetLastClaimPointRequirement() const;

  // What the authoring tool does to mirror the track in the claim records.
  void InitializeLenghtEditorOnly() { battlePassRewards.resize(data.size()); }
  void IntializeDataEditorOnly();

  std::vector<BattlePassClaim> GetClaimsToSave() const override;
  void Load(std::vector<BattlePassClaim> loadedData) override;

  void Awake() override;
  static void Reflect(eng::FieldList<BattlePassManager>& f);
};
