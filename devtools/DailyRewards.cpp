/*
 * Turns a CurrencyState into a checksummed byte record and back, and keeps that record in one
 * file. SaveData runs Encode and replaces the file through a temporary one; LoadData checks the
 * size, reads the bytes and hands them to Decode, which returns a record only when its checks
 * pass. Payload and Decode must agree on names, widths and order, because the names are stored in
 * the file and compared on reading.
 */
#include "devtools/DailyRewards.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Log.h"

namespace {

constexpr char kMagic[4] = {'D', 'R', 'L', 'R'};
constexpr std::uint16_t kVersion = 1;
constexpr const char* kClassName = "CurrencyState";
constexpr const char* kFieldNames[] = {"currentMoney", "currentDiamonds", "nextRewardDateTime", "day"};
// A real file is a few dozen bytes; anything far larger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 4096;

// 32-bit FNV-1a: XOR first, then multiply, wrapping modulo 2^32. The unsigned char keeps bytes
// above 127 from being sign-extended into the upper bits.
std::uint32_t Fnv1a(const std::string& bytes) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Lowest byte first, whatever the machine's own byte order: 0x1234 in 2 bytes is stored as 34 12.
void PutInt(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// One length byte precedes the text, so "day" takes 4 bytes and a name must stay under 256
// characters.
void PutName(std::string& out, const char* name) {
  out.push_back(static_cast<char>(std::strlen(name)));
  out += name;
}

// Walks a string it only refers to, so that string must outlive the reader. A failed read returns
// false and leaves pos where it was.
struct Reader {
  const std::string& s;
  size_t pos = 0;
  bool Int(std::uint64_t& v, int bytes) {
    if (pos + bytes > s.size()) return false;
    v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[pos + i])) << (8 * i);
    pos += bytes;
    return true;
  }
  bool Name(const char* expected) {
    const size_t n = std::strlen(expected);
    if (pos + 1 + n > s.size() || static_cast<unsigned char>(s[pos]) != n) return false;
    if (s.compare(pos + 1, n, expected) != 0) return false;
    pos += 1 + n;
    return true;
  }
};

// With these names the payload is 86 bytes: 14 for the class name, then 17, 20, 27 and 8 for the
// four fields with their names. The header and checksum bring the file to 100.
std::string Payload(const CurrencyState& d) {
  std::string p;
  PutName(p, kClassName);
  PutName(p, kFieldNames[0]);
  PutInt(p, static_cast<std::uint32_t>(d.currentMoney), 4);
  PutName(p, kFieldNames[1]);
  PutInt(p, static_cast<std::uint32_t>(d.currentDiamonds), 4);
  PutName(p, kFieldNames[2]);
  PutInt(p, static_cast<std::uint64_t>(d.nextRewardDateTime.ticks), 8);
  PutName(p, kFieldNames[3]);
  PutInt(p, static_cast<std::uint32_t>(d.day), 4);
  return p;
}

}  // namespace

const std::vector<Reward>& DailyRewards::DailyRewardsList() {
  static const std::vector<Reward> list = {
      {RewardType::Money, 100}, {RewardType::Diamond, 1}, {RewardType::Money, 200}, {RewardType::Diamond, 2},
      {RewardType::Money, 300}, {RewardType::Money, 400}, {RewardType::Dino, 3},
  };
  return list;
}

std::filesystem::path DailyRewards::FilePath() { return eng::AppPaths::DataDir() / kFileName; }

bool DailyRewards::DataExists() {
  std::error_code ec;
  // The error_code form does not throw on a file system error; such an error, like a directory of
  // that name, counts as no file.
  return std::filesystem::is_regular_file(FilePath(), ec);
}

std::string DailyRewards::Encode(const CurrencyState& data) {
  const std::string payload = Payload(data);
  std::string out(kMagic, sizeof kMagic);
  PutInt(out, kVersion, 2);
  PutInt(out, payload.size(), 4);
  out += payload;
  PutInt(out, Fnv1a(payload), 4);
  return out;
}

std::optional<CurrencyState> DailyRewards::Decode(const std::string& bytes, std::string& error) {
  Reader r{bytes};
  if (bytes.size() < sizeof kMagic || bytes.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) {
    error = "not a login-reward file";
    return std::nullopt;
  }
  r.pos = sizeof kMagic;
  std::uint64_t version = 0, length = 0, v = 0;
  if (!r.Int(version, 2) || version != kVersion) {
    error = "unknown version";
    return std::nullopt;
  }
  // Int has already moved r.pos to 10 here, so a 100-byte file must announce 100 - 10 - 4 = 86;
  // the 4 is the checksum behind the payload.
  if (!r.Int(length, 4) || length != bytes.size() - r.pos - 4) {
    error = "wrong length (truncated or padded)";
    return std::nullopt;
  }
  const std::string payload = bytes.substr(r.pos, length);
  Reader tail{bytes, r.pos + static_cast<size_t>(length)};
  if (!tail.Int(v, 4) || v != Fnv1a(payload)) {
    error = "checksum mismatch (damaged)";
    return std::nullopt;
  }
  Reader p{payload};
  CurrencyState d;
  std::uint64_t money = 0, diamonds = 0, ticks = 0, day = 0;
  // Reading stops at the first mismatch, and the final test refuses a payload with bytes left over
  // after the day.
  if (!p.Name(kClassName) || !p.Name(kFieldNames[0]) || !p.Int(money, 4) || !p.Name(kFieldNames[1]) ||
      !p.Int(diamonds, 4) || !p.Name(kFieldNames[2]) || !p.Int(ticks, 8) || !p.Name(kFieldNames[3]) || !p.Int(day, 4) ||
      p.pos != payload.size()) {
    error = "unexpected record layout";
    return std::nullopt;
  }
  d.currentMoney = static_cast<std::int32_t>(static_cast<std::uint32_t>(money));
  d.currentDiamonds = static_cast<std::int32_t>(static_cast<std::uint32_t>(diamonds));
  d.nextRewardDateTime.ticks = static_cast<std::int64_t>(ticks);
  d.day = static_cast<std::int32_t>(static_cast<std::uint32_t>(day));
  // A stored value of 2^63 or more turns negative in the cast above, so both ends of the range are
  // tested.
  if (d.nextRewardDateTime.ticks < 0 || d.nextRewardDateTime.ticks > DateTime::kMaxTicks) {
    error = "next reward time out of range";
    return std::nullopt;
  }
  if (d.day < 0 || d.day >= kDayCount) {
    error = "day " + std::to_string(d.day) + " outside the list";
    return std::nullopt;
  }
  return d;
}

std::optional<CurrencyState> DailyRewards::LoadData() {
  eng::Log::Debug("Loading...");
  const auto path = FilePath();
  if (!DataExists()) {
    eng::Log::Debug("File Not Found");
    return std::nullopt;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  std::string bytes;
  std::string error;
  if (ec) {
    // The text is taken now because the rename below reuses ec for its own result.
    error = ec.message();
  } else if (size > kMaxFileBytes) {
    error = "file too large";
  } else {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) error = "cannot read";
  }
  std::optional<CurrencyState> data;
  if (error.empty()) data = Decode(bytes, error);
  if (!data) {
    // Kept aside so the next save cannot destroy what may still be recovered.
    auto aside = path;
    aside += ".unreadable";
    // Replaces an earlier file of that name, so only the latest refused save is kept.
    std::filesystem::rename(path, aside, ec);
    eng::Log::Error("Login reward save " + path.string() + " refused: " + error + "; starting fresh" +
                    (ec ? "" : " (kept as " + aside.filename().string() + ")"));
    return std::nullopt;
  }
  eng::Log::Debug("Successfully loaded from " + path.string());
  return data;
}

bool DailyRewards::SaveData(const CurrencyState& data) {
  eng::Log::Debug("Saving...");
  const auto path = FilePath();
  auto temp = path;
  temp += ".tmp";
  const std::string bytes = Encode(data);
  // Truncating discards whatever an interrupted save left in the temporary file.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  size_t written = 0;
  // One write may take only part of the bytes, so the loop goes on from written. An interrupted
  // call is repeated, and a result of 0 counts as a failure rather than looping forever.
  while (ok && written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<size_t>(n);
  }
  // On disk before the rename, so the name never points at a half file.
  if (ok) ok = ::fsync(fd) == 0;
  // Runs after a failed step too, so the descriptor is not leaked; an error reported by close
  // prevents the rename.
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    eng::Log::Error("Login reward save " + path.string() + " not written: " + std::strerror(errno));
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  eng::Log::Debug("Saved to " + path.string());
  return true;
}
