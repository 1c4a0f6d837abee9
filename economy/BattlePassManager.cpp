/*
 * Links the authored battle-pass entries in data to the claim records in battlePassRewards, and
 * pays an entry's reward when its record is first marked. The records must exist before a claim or
 * a load can find anything, since both walk battlePassRewards and never add to it. In memory an
 * entry is matched by its asset address; in the save it is matched by id, which Load turns back
 * into an asset.
 */
#include "economy/BattlePassManager.h"

#include "core/save/ClaimSave.h"
#include "economy/RewardClass.h"
#include "engine/runtime/Singleton.h"

void BattlePassDataSO::Validate(eng::LoadContext& ctx) {
  if (battlePassID.empty()) {
    ctx.field = "battlePassID";
    ctx.Fail("an entry needs an id");
  }
  // Zero is allowed: such an entry is already reached at a balance of 0.
  if (requirementToClaim < 0) {
    ctx.field = "requirementToClaim";
    ctx.Fail("must not be negative");
  }
}

void BattlePassManager::Reflect(eng::FieldList<BattlePassManager>& f) {
  f.Field("data", &BattlePassManager::data).Field("battlePassRewards", &BattlePassManager::battlePassRewards);
}

void BattlePassManager::Awake() {
  if (!eng::ClaimPersistentSingleton(this, Instance)) return;
  // A track authored without its claim records gets them the way the
  // authoring tool makes them.
  if (battlePassRewards.size() != data.size()) {
    InitializeLenghtEditorOnly();
    IntializeDataEditorOnly();
  }
}

// Stops at the shorter of the two lists, so the records must be resized first. An empty slot in
// data gives its record an empty id, and isClaimed is left as it was.
void BattlePassManager::IntializeDataEditorOnly() {
  for (size_t i = 0; i < data.size() && i < battlePassRewards.size(); ++i) {
    battlePassRewards[i].data = data[i];
    battlePassRewards[i].battlePassClaimID = data[i] ? data[i]->battlePassID : std::string();
  }
}

const BattlePassDataSO* BattlePassManager::GetBattlePassData(const std::string& id) const {
  for (const auto& d : data)
    if (d && d->battlePassID == id) return d.get();
  eng::Log::DebugWarning(id + " DOESN'T EXIST!");
  return nullptr;
}

// Compares asset addresses, so an entry from outside the track gets null even if its id matches.
BattlePassClaimSlot* BattlePassManager::GetData(const BattlePassDataSO* entry) {
  for (auto& r : battlePassRewards)
    if (entry && r.data.get() == entry) return &r;
  return nullptr;
}

const BattlePassClaimSlot* BattlePassManager::GetData(const BattlePassDataSO* entry) const {
  return const_cast<BattlePassManager*>(this)->GetData(entry);
}

bool BattlePassManager::IsClaimed(const BattlePassDataSO* entry) const {
  const BattlePassClaimSlot* r = GetData(entry);
  return r && r->isClaimed;
}

int BattlePassManager::GetLastClaimPointRequirement() const {
  if (battlePassRewards.empty() || !battlePassRewards.back().data) return 0;
  return battlePassRewards.back().data->requirementToClaim;
}

bool BattlePassManager::ClaimReward(const BattlePassDataSO* entry) {
  BattlePassClaimSlot* record = GetData(entry);
  if (!record) {
    eng::Log::DebugWarning("BATTLE PASS ENTRY " + (entry ? entry->battlePassID : std::string("null")) +
                           " IS NOT ON THE TRACK");
    return false;
  }
  if (record->isClaimed) {
    eng::Log::DebugWarning("BATTLE PASS ENTRY " + entry->battlePassID + " IS ALREADY CLAIMED");
    return false;
  }
  // The mark and the prize reach the store in this frame's write, whatever
  // the auto-save switch and the throttles say: a quit right after the
  // claim can neither lose the prize nor let it be claimed again.
  ClaimSave claim({SaveAreaId::BattlePass});
  // Marked before the event and the grant, so a listener that claims the same entry again is
  // refused above.
  record->Claim();
  OnRewardClaimed.Invoke(entry);
  RewardClass::GetReward(entry->reward);
  return true;
}

std::vector<BattlePassClaim> BattlePassManager::GetClaimsToSave() const {
  std::vector<BattlePassClaim> out;
  out.reserve(battlePassRewards.size());
  for (const auto& r : battlePassRewards) out.push_back(BattlePassClaim{r.battlePassClaimID, r.isClaimed});
  return out;
}

// Saved ids that no record carries are dropped, and records the save does not mention keep their
// mark. With records A and B and a save of A and X, both claimed, only A becomes claimed.
void BattlePassManager::Load(std::vector<BattlePassClaim> loadedData) {
  for (auto& own : battlePassRewards)
    for (const auto& loaded : loadedData)
      if (loaded.battlePassClaimID == own.battlePassClaimID) {
        own.data = eng::AssetRef<BattlePassDataSO>(GetBattlePassData(own.battlePassClaimID));
        own.isClaimed = loaded.isClaimed;
      }
}
