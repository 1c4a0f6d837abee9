#pragma once
// The login-reward prototype's seven-entry table and its own save file,
// "data.vrx" in the data folder, apart from the game's save.
//
// The file is read as untrusted input: a fixed little-endian layout with a
// magic, a version, the payload length and a checksum; anything else is
// refused with a log line, and the refused file is kept aside
// ("data.vrx.unreadable") rather than overwritten. Writes go to a
// temporary file that is flushed and then renamed over the old one, so a
// crash mid-write leaves the previous file whole.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devtools/DateTime.h"

enum class RewardType { Money = 0, Dino = 1, Diamond = 2 };

struct Reward {
  RewardType rewardType = RewardType::Money;
  std::int32_t value = 0;
};

// The saved record, in this field order.
struct CurrencyState {
  std::int32_t currentMoney = 0;
  std::int32_t currentDiamonds = 0;
  DateTime nextRewardDateTime;
  std::int32_t day = 0;
  CurrencyState() = default;
  CurrencyState(int money, int diamonds, DateTime dt, int _day)
      : currentMoney(money), currentDiamonds(diamonds), nextRewardDateTime(dt), day(_day) {}
};

class DailyRewards {
 public:
  static constexpr const char* kFileName = "data.vrx";
  // Days run 0..30; only the first seven pay.
  static constexpr int kDayCount = 31;

  static const std::vector<Reward>& DailyRewardsList();

  static std::filesystem::path FilePath();
  static bool DataExists();
  // None when the file is missing or refused (logged either way).
  static std::optional<CurrencyState> LoadData();
  // False (logged) when the file could not be written; the old file stays.
  static bool SaveData(const CurrencyState& data);

  // The stored bytes of a record, and the record of stored bytes (with why
  // not in `error`); the save file is exactly these bytes.
  static std::string Encode(const CurrencyState& data);
  static std::optional<CurrencyState> Decode(const std::string& bytes, std::string& error);
};
