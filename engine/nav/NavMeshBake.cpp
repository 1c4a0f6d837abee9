/*
 * Stores a scene's baked nav data as one binary file and reads it back. The writer builds header
 * and data in a single string, and the reader takes the same fields in the same order through
 * Take, so the two must change together. The stored hash is handed back unchecked; comparing it
 * with the scene is left to the caller.
 */
#include "engine/nav/NavMeshBake.h"

#include <cctype>
#include <cstring>
#include <fstream>

namespace eng {

namespace {
constexpr char kMagic[4] = {'D', 'N', 'A', 'V'};
// Larger than any mesh a scene of ours makes; a size past it is damage.
constexpr std::uint64_t kMaxData = 256ull << 20;

// Copies the value's bytes as they lie in memory, so the type passed here sets the field's width
// and Take must be given the same one.
template <class T>
void Put(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}
template <class T>
bool Take(std::istream& in, T& v) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof(T)));
}
}  // namespace

std::filesystem::path NavMeshBakePath(const std::filesystem::path& dir, const std::string& sceneName) {
  std::string stem;
  for (unsigned char c : sceneName) stem += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
  return dir / (stem + ".navmesh");
}

bool WriteNavMeshBake(const std::filesystem::path& file, const NavMeshBake& bake, std::string& error) {
  std::string bytes(kMagic, sizeof kMagic);
  Put(bytes, kNavBakeVersion);
  Put(bytes, bake.inputHash);
  Put(bytes, static_cast<std::uint64_t>(bake.data.size()));
  bytes.append(reinterpret_cast<const char*>(bake.data.data()), bake.data.size());
  // Written aside and renamed, so a bake cut short never replaces a good one.
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename, since Windows may refuse to rename an
    // open file.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream failed, so this one test catches both.
    if (!f.flush()) {
      error = file.string() + ": could not be written";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    error = file.string() + ": could not be written (" + ec.message() + ")";
    return false;
  }
  return true;
}

bool ReadNavMeshBake(const std::filesystem::path& file, NavMeshBake& bake, std::string& error) {
  error.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  std::uint32_t version = 0;
  std::uint64_t hash = 0, size = 0;
  if (!in || !in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !Take(in, version) ||
      !Take(in, hash) || !Take(in, size)) {
    error = file.string() + ": not a baked nav mesh";
    return false;
  }
  if (version != kNavBakeVersion) {
    error = file.string() + ": baked by another version of the builder";
    return false;
  }
  // Checked before the allocation below, so a garbled size cannot ask for gigabytes.
  if (size == 0 || size > kMaxData) {
    error = file.string() + ": damaged (bad data size)";
    return false;
  }
  std::vector<unsigned char> data(static_cast<size_t>(size));
  // The peek also rejects extra bytes after the data.
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)) || in.peek() != EOF) {
    error = file.string() + ": damaged (wrong length)";
    return false;
  }
  // Set only after every check, so a failed read leaves the caller's bake as it was.
  bake.inputHash = hash;
  bake.data = std::move(data);
  return true;
}

}  // namespace eng
