#pragma once
// Redeem codes: the player types a code and gets its rewards, once per save.
#include <string>
#include <vector>

#include "core/save/SaveAreas.h"
#include "core/save/SavedRecords.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"
#include "quests/RedeemCodeSO.h"

// The claim record of one code at run time (the saved part is RedeemCodeStatus).
struct RedeemCodeEntry {
  std::string codeID;
  const RedeemCodeSO* data = nullptr;
  bool isClaimed = false;
  // Marks the code claimed and writes the redeem area at once, then saves everything.
  void Claimed();
  static void Reflect(eng::FieldList<RedeemCodeEntry>& f) {
    f.Field("codeID", &RedeemCodeEntry::codeID).Field("isClaimed", &RedeemCodeEntry::isClaimed);
  }
};

class RedeemCodeManager : public eng::Component, public RedeemCodeSaveArea {
 public:
  static inline eng::Handle<RedeemCodeManager> Instance;

  std::vector<eng::AssetRef<RedeemCodeSO>> redeemCodeDatabase;
  std::vector<RedeemCodeEntry> redeemCodeStatuses;
  eng::LocalizedString codeNotFound;
  eng::LocalizedString codeHasClaimed;
  eng::LocalizedString codeInValidPlayer;

  void TryToClaimRedeemCode(const std::string& inputCode, bool& success);
  bool CheckIfCodeAvaiable(const std::string& code) const;
  bool CheckIfCodeNeverClaimed(const std::string& code) const;
  RedeemCodeEntry* GetRedeemStatus(const std::string& code);
  const RedeemCodeSO* GetRedeemCodeData(const std::string& code) const;
  bool CheckIfPlayerNameNeeded(const RedeemCodeSO* data) const { return data && data->IsValidPlayerName(); }
  void GetRedeemCodeReward(const RedeemCodeSO* data);
  void InitializeDatabaseDefaultStatus();

  // RedeemCodeSaveArea
  std::vector<RedeemCodeStatus> GetCodesToSave() const override;
  void Load(std::vector<RedeemCodeStatus> load) override;

  void Awake() override;
  static void Reflect(eng::FieldList<RedeemCodeManager>& f);

 private:
  void Refuse(const eng::LocalizedString& text, bool& success);
};
