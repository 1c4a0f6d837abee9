/*
 * Buffers typed values by key in memory and moves them to an SQLite file in batches. A save or
 * delete marks the key's cell pending; reads answer from a pending cell first and otherwise go to
 * the file. CommitPending hands the pending cells to the file as one list and marks them committed
 * only after the write succeeds, so a failed write loses nothing. The file is opened by the first
 * call that needs it, or by Open.
 */
#include "engine/store/SaveStore.h"

#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Log.h"
#include "engine/store/SqliteFile.h"

namespace eng {

namespace {
// After the frame's other end-of-frame work (scene activation may save).
constexpr int kCommitOrder = 1000;
}  // namespace

SaveStore::SaveStore(World& world) : world_(&world) {
  commitSystem_ = world.AddSystem(Phase::EndOfFrame, kCommitOrder, "SaveStore.Commit", [this] { CommitPending(); });
}

SaveStore::SaveStore(LazyDefault lazy) : defaultName_(lazy.fileName) {}

SaveStore::SaveStore(std::filesystem::path file) : path_(std::move(file)), pathText_(path_.string()) {}

SaveStore::~SaveStore() {
  Flush();
  if (world_) world_->RemoveSystem(commitSystem_);
}

SaveStore& SaveStore::Get() { return World::Current().Service<SaveStore>(); }

std::filesystem::path SaveStore::DefaultPath() { return AppPaths::DataDir() / kFileName; }

void SaveStore::Open(std::filesystem::path file) {
  // Writes made before the first open belong to whichever file is opened.
  if (file_) CommitPending();
  file_.reset();
  path_ = std::move(file);
  pathText_ = path_.string();
  commitFailing_ = false;
  OpenNow();
}

void SaveStore::OpenNow() {
  // Set before the attempt, so a failed open is not repeated by every later read or commit; only
  // Open tries again.
  openTried_ = true;
  if (path_.empty()) {
    path_ = AppPaths::DataDir() / defaultName_;
    pathText_ = path_.string();
  }
  file_ = SqliteFile::Open(path_);
}

SqliteFile* SaveStore::File() {
  if (!openTried_) OpenNow();
  return file_.get();
}

bool SaveStore::available() { return File() != nullptr; }

bool SaveStore::writable() {
  SqliteFile* f = File();
  return f && !f->readOnly();
}

SaveStore::Cell* SaveStore::Lookup(std::string_view key) {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : it->second;
}

SaveStore::Cell& SaveStore::CellOf(std::string_view key) {
  if (Cell* cell = Lookup(key)) return *cell;
  auto it = cells_.try_emplace(std::string(key)).first;
  // The index's key is a view of the map's own string, not of the caller's, which may be gone
  // after the call. Map nodes never move, so the view and the cell pointer hold until the cell is
  // erased.
  index_.emplace(it->first, &it->second);
  return it->second;
}

void SaveStore::MarkPending(Cell& cell, Cell::State state) {
  // Counts keys, not calls: saving a key twice and then deleting it before a commit adds 1, not 3.
  if (cell.state == Cell::State::Committed) ++pendingCount_;
  cell.state = state;
}

void SaveStore::DeleteKey(const std::string& key) { MarkPending(CellOf(key), Cell::State::Deleted); }

std::optional<StoredValue> SaveStore::Find(const std::string& key) {
  if (Cell* cell = Lookup(key); cell && cell->state != Cell::State::Committed) {
    // The row may still be in the file until the commit, so a pending deletion has to answer here.
    if (cell->state == Cell::State::Deleted) return std::nullopt;
    return cell->value;
  }
  SqliteFile* f = File();
  return f ? f->Read(key) : std::nullopt;
}

bool SaveStore::KeyExists(const std::string& key) {
  if (Cell* cell = Lookup(key); cell && cell->state != Cell::State::Committed)
    return cell->state == Cell::State::Written;
  SqliteFile* f = File();
  return f && f->Exists(key);
}

std::string SaveStore::TypeOf(const std::string& key) {
  auto v = Find(key);
  return v ? v->type : std::string();
}

bool SaveStore::CommitPending() {
  if (pendingCount_ == 0) return true;
  SqliteFile* f = File();
  if (!f || f->readOnly()) return false;  // reported once when it was opened
  changes_.clear();
  // The list borrows keys and values from the cells, so no cell may change before Write returns.
  for (const auto& [key, cell] : cells_)
    if (cell.state != Cell::State::Committed)
      changes_.push_back({key, cell.state == Cell::State::Written ? &cell.value : nullptr});
  std::string error;
  if (!f->Write(changes_, error)) {
    if (!commitFailing_)
      Log::Error("Save file " + pathText_ + " can't be written (" + error + "); changes kept in memory and retried");
    commitFailing_ = true;
    return false;
  }
  if (commitFailing_) Log::Info("Save file " + pathText_ + " is written again");
  commitFailing_ = false;
  for (auto it = cells_.begin(); it != cells_.end();) {
    if (it->second.state == Cell::State::Deleted) {
      // Goes first, because the index's key views the string that the next line frees.
      index_.erase(it->first);
      it = cells_.erase(it);
    } else {
      it->second.state = Cell::State::Committed;
      ++it;
    }
  }
  pendingCount_ = 0;
  uncheckpointed_ = true;
  return true;
}

bool SaveStore::Flush() {
  if (!openTried_ && pendingCount_ == 0) return true;  // never used: don't create a file
  if (!CommitPending()) return false;
  SqliteFile* f = File();
  if (!f) return false;
  if (!uncheckpointed_) return true;
  std::string error;
  if (!f->Checkpoint(error)) {
    Log::Warning("Save file " + pathText_ + ": checkpoint failed (" + error + ")");
    return false;
  }
  uncheckpointed_ = false;
  return true;
}

}  // namespace eng
