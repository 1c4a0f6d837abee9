#include "quests/RedeemCodeManager.h"

#include <set>

#include "core/notifications/NotificationManager.h"
#include "core/save/ClaimSave.h"
#include "core/save/SaveManager.h"
#include "economy/RewardClass.h"

namespace {
constexpr const char* kNoRecord = "KOK BISA GA KETEMU? BERARTI BELUM ADA DI DATABASE NYA DONG!";
}

void RedeemCodeManager::Reflect(eng::FieldList<RedeemCodeManager>& f) {
  f.Field("redeemCodeDatabase", &RedeemCodeManager::redeemCodeDatabase)
      .Field("redeemCodeStatuses", &RedeemCodeManager::redeemCodeStatuses)
      .Field("codeNotFound", &RedeemCodeManager::codeNotFound)
      .Field("codeHasClaimed", &RedeemCodeManager::codeHasClaimed)
      .Field("codeInValidPlayer", &RedeemCodeManager::codeInValidPlayer)
      .Callable("InitializeDatabaseDefaultStatus", &RedeemCodeManager::InitializeDatabaseDefaultStatus);
}

void RedeemCodeManager::Awake() {
  if (!eng::ClaimPersistentSingleton(this, Instance)) return;
  // The records ship built from the database; a database listing one code
  // twice keeps the first, so a code has exactly one record to claim.
  std::set<const RedeemCodeSO*> seen;
  std::erase_if(redeemCodeDatabase, [&](const eng::AssetRef<RedeemCodeSO>& r) {
    if (!r) return true;
    if (seen.insert(r.get()).second) return false;
    eng::Log::DebugError("<color=red>REDEEM CODE LISTED TWICE: " + r.id() + "</color>");
    return true;
  });
  if (redeemCodeStatuses.empty()) InitializeDatabaseDefaultStatus();
  // Authored records name their code by ID; a record whose code is gone is dropped.
  std::erase_if(redeemCodeStatuses, [&](RedeemCodeEntry& s) {
    for (const auto& r : redeemCodeDatabase)
      if (r->ID == s.codeID) {
        s.data = r.get();
        return false;
      }
    eng::Log::DebugError("<color=red>REDEEM RECORD WITHOUT CODE: " + s.codeID + "</color>");
    return true;
  });
}

void RedeemCodeManager::InitializeDatabaseDefaultStatus() {
  // All records start unclaimed, so calling this again drops the claims held in memory.
  redeemCodeStatuses.clear();
  for (const auto& r : redeemCodeDatabase)
    if (r) redeemCodeStatuses.push_back({r->ID, r.get(), false});
}

// Asks the records, not the database, and stays silent on a miss. The claim path calls it first,
// so a mistyped code does not reach the lookups that log an error.
bool RedeemCodeManager::CheckIfCodeAvaiable(const std::string& code) const {
  for (const auto& s : redeemCodeStatuses)
    if (s.data && s.data->redeemCode == code) return true;
  return false;
}

bool RedeemCodeManager::CheckIfCodeNeverClaimed(const std::string& code) const {
  for (const auto& s : redeemCodeStatuses)
    if (s.data && s.data->redeemCode == code) return !s.isClaimed;
  eng::Log::DebugError(kNoRecord);
  return false;
}

RedeemCodeEntry* RedeemCodeManager::GetRedeemStatus(const std::string& code) {
  for (auto& s : redeemCodeStatuses)
    if (s.data && s.data->redeemCode == code) return &s;
  eng::Log::DebugError(kNoRecord);
  return nullptr;
}

const RedeemCodeSO* RedeemCodeManager::GetRedeemCodeData(const std::string& code) const {
  for (const auto& r : redeemCodeDatabase)
    if (r && r->redeemCode == code) return r.get();
  eng::Log::DebugError(kNoRecord);
  return nullptr;
}

void RedeemCodeManager::Refuse(const eng::LocalizedString& text, bool& success) {
  // Set even when no notification manager exists to show the text.
  success = false;
  if (NotificationManager* n = NotificationManager::instance.get()) n->AddWarningToQueue(text.GetLocalizedString());
}

void RedeemCodeManager::TryToClaimRedeemCode(const std::string& inputCode, bool& success) {
  // Compared exactly as typed: no trimming, letter case counts. Empty input
  // matches nothing, since no code may be empty.
  if (inputCode.empty() || !CheckIfCodeAvaiable(inputCode)) return Refuse(codeNotFound, success);
  RedeemCodeEntry* status = GetRedeemStatus(inputCode);
  if (!status || status->isClaimed) return Refuse(codeHasClaimed, success);
  if (!status->data->IsValidPlayerName()) return Refuse(codeInValidPlayer, success);
  const RedeemCodeSO* data = GetRedeemCodeData(inputCode);
  // A code whose prizes cannot all be handed over stays unredeemed.
  if (data)
    for (const RewardData& r : data->reward)
      if (Refusal refusal = RewardClass::WhyUndeliverable(r)) {
        deliverability::Tell(refusal, deliverability::Context::Claim);
        success = false;
        return;
      }
  // The code's mark and everything it grants reach the store in one frame's
  // write, whatever the auto-save switch and the throttles say.
  ClaimSave claim;
  status->Claimed();
  GetRedeemCodeReward(data);
  success = true;
}

void RedeemCodeManager::GetRedeemCodeReward(const RedeemCodeSO* data) {
  if (!data) return;
  for (const RewardData& r : data->reward) {
    // Every reward is granted here; a currency reward then makes one more call, for its display.
    RewardClass::GetReward(r);
    if (r.rewardType == REWARD_TYPE::CURRENCY) RewardClass::GetRewardOnlyUINoData(r.currencyReward, 1);
  }
}

void RedeemCodeEntry::Claimed() {
  // Set before saving, because the save area reads this flag through GetCodesToSave. Without a
  // save manager the claim lives in memory only.
  isClaimed = true;
  if (SaveManager* save = SaveManager::Instance.get()) {
    save->SaveRedeemCodeStatus();
    save->Save(true);
  }
}

std::vector<RedeemCodeStatus> RedeemCodeManager::GetCodesToSave() const {
  std::vector<RedeemCodeStatus> out;
  for (const auto& s : redeemCodeStatuses) out.push_back({s.codeID, s.isClaimed});
  return out;
}

void RedeemCodeManager::Load(std::vector<RedeemCodeStatus> load) {
  // Saved IDs without a record are ignored, and records the save does not mention keep their flag.
  // If an ID is saved twice, the later entry wins.
  for (auto& s : redeemCodeStatuses)
    for (const auto& l : load)
      if (l.codeID == s.codeID) s.isClaimed = l.isClaimed;
}
