#pragma once
// The game's key-value save store: typed values under case-sensitive keys
// in one SQLite file.
//
//   auto& store = eng::SaveStore::Get();          // the current world's store
//   store.Save("currencyManager_saveGold", 250);
//   int gold = store.Load<int>("currencyManager_saveGold", 0);
//   auto dinos = store.Load<std::vector<DinoStatus>>("playerDinoManager_Dinos");
//
// Reads see every write at once. Writes are kept in memory and committed
// together in one transaction: at the end of every frame for a world's
// store, or on CommitPending()/Flush(). The file is in WAL mode, so a
// process killed at any moment leaves every key at its last committed value.
//
// A damaged or foreign file is moved aside (save.db.corrupt-<n>), reported
// with Log::Error, and the game goes on with an empty store. A file that
// can't be opened for another reason (permissions, a folder in its place,
// locked) is left alone: the store then keeps writes in memory only. A
// whole file that can only be read is read, and writes stay in memory.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/store/StoreChange.h"
#include "engine/store/StoreCodec.h"
#include "engine/store/StoreErrors.h"

namespace eng {

class SqliteFile;

class SaveStore : public WorldService {
 public:
  // A world's store: opens DefaultPath() at first use (so a test or the
  // app may call Open first) and commits at the end of every frame.
  explicit SaveStore(World& world);
  // A store of its own, committed only by CommitPending() / Flush().
  explicit SaveStore(std::filesystem::path file);
  ~SaveStore() override;  // flushes
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // The current world's store.
  static SaveStore& Get();
  // AppPaths::DataDir() / "save.db".
  static std::filesystem::path DefaultPath();
  static constexpr const char* kFileName = "save.db";

  // Commits what is pending to the file in use, then switches to `file`.
  void Open(std::filesystem::path file);
  const std::filesystem::path& path() const { return path_; }
  // False while the file couldn't be opened; writes then live in memory only.
  bool available();
  // False when writes can't reach the file: it couldn't be opened, or it
  // could only be opened for reading (a read-only folder, a full disk). The
  // stored values still read; writes then live in memory only.
  bool writable();

  bool KeyExists(const std::string& key);
  void DeleteKey(const std::string& key);

  // A second save of a key replaces its value, whatever its type was.
  template <class T>
  void Save(std::string_view key, const T& value) {
    Cell& cell = CellOf(key);
    // Encoded beside the pending value first: a codec that throws leaves
    // the key as it was.
    if constexpr (EncodesInPlace<T>)
      StoreCodec<T>::EncodeInto(value, cell.spare);
    else
      cell.spare = StoreCodec<T>::Encode(value);
    std::swap(cell.value, cell.spare);
    MarkPending(cell, Cell::State::Written);
  }
  void Save(std::string_view key, const char* text) { Save(key, std::string(text ? text : "")); }
  // Throws SaveKeyMissing when the key is absent, SaveTypeError when it holds
  // another type, SaveStoreError when the stored value is damaged.
  template <class T>
  T Load(const std::string& key) {
    auto v = Find(key);
    if (!v) throw SaveKeyMissing(key);
    return Decode<T>(key, *v);
  }
  // The stored value, or `fallback` when the key is absent. A value of
  // another type still throws SaveTypeError: that is a bug, not a fresh game.
  template <class T>
  T Load(const std::string& key, const T& fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    return Decode<T>(key, *v);
  }
  // The type tag of the stored value ("int", "list<DinoStatus>", ...), or
  // empty when the key is absent.
  std::string TypeOf(const std::string& key);

  // Writes every pending change in one transaction. False when it could not
  // (error logged once): the changes stay pending for the next try.
  bool CommitPending();
  // CommitPending, then moves the journal into the main file, for quitting
  // or going to the background.
  bool Flush();
  size_t pendingCount() const { return pendingCount_; }

 private:
  friend class PlayerPrefs;
  // A store that opens AppPaths::DataDir() / fileName at first use.
  struct LazyDefault {
    const char* fileName;
  };
  explicit SaveStore(LazyDefault lazy);

  template <class T>
  T Decode(const std::string& key, const StoredValue& v) {
    const auto& wanted = StoreCodec<T>::TypeName();
    if (v.type != wanted) throw SaveTypeError(key, v.type, wanted);
    DecodeContext ctx{key, pathText_, world_};
    return StoreCodec<T>::Decode(v, ctx);
  }
  // A key's value as this store last wrote it. Kept after its commit so
  // the next save of the key encodes into the same buffers; only a pending
  // cell is read back (another connection may have changed the file since).
  struct Cell {
    enum class State { Committed, Written, Deleted };
    StoredValue value;  // the pending value while Written
    StoredValue spare;  // the buffers the next Save encodes into
    State state = State::Committed;
  };
  Cell& CellOf(std::string_view key);
  Cell* Lookup(std::string_view key);
  void MarkPending(Cell& cell, Cell::State state);
  std::optional<StoredValue> Find(const std::string& key);
  SqliteFile* File();  // opens lazily; null while unavailable
  void OpenNow();

  World* world_ = nullptr;
  const char* defaultName_ = kFileName;
  World::SystemId commitSystem_ = 0;
  std::filesystem::path path_;
  std::string pathText_;
  std::unique_ptr<SqliteFile> file_;
  bool openTried_ = false;
  bool commitFailing_ = false;
  bool uncheckpointed_ = false;                     // committed since the last checkpoint
  std::map<std::string, Cell, std::less<>> cells_;  // in key order: the commit's order
  // The same cells by a hash of their key: a save-all looks up dozens of
  // keys that share long prefixes.
  std::unordered_map<std::string_view, Cell*> index_;
  size_t pendingCount_ = 0;           // cells Written or Deleted
  std::vector<StoreChange> changes_;  // the commit's list, kept for its capacity
};

}  // namespace eng
