/*
 * Loads asset records from JSON in stages: parse the files and create the assets, add them to the
 * database, read their fields, then validate them. A throw in the first stage leaves the database
 * untouched, and one during reading or validation takes the newly added assets out again. The id
 * index holds plain pointers to assets owned by the asset list, so the two must change together.
 */
#include "engine/runtime/Assets.h"

#include <algorithm>
#include <unordered_set>

#include "engine/runtime/Registry.h"

namespace eng {

// Does not refuse an id already present: assets sharing an id queue up in the order added. The
// index is filled first because the move leaves `asset` null.
void AssetDatabase::Add(std::unique_ptr<Asset> asset) {
  byId_[asset->id].push_back(asset.get());
  assets_.push_back(std::move(asset));
}

// Returns the first asset under the id that `matches` accepts, so assets of different types may
// share an id and still be told apart. A null `matches` accepts the first one.
const Asset* AssetDatabase::FindAny(const std::string& id, bool (*matches)(const Asset*)) const {
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  for (Asset* a : it->second)
    if (!matches || matches(a)) return a;
  return nullptr;
}

void AssetDatabase::LoadDirectory(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) throw ContentError(Content::Display(dir) + ": no such content folder");
  for (auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no specified order; sorting fixes the load order, and with it which of
  // two duplicates is reported.
  std::sort(files.begin(), files.end());
  LoadFiles(files);
}

void AssetDatabase::LoadFiles(const std::vector<std::filesystem::path>& files) {
  struct Pending {
    Asset* asset;
    const AssetType* type;
    const Json* doc;  // inside `docs`
    std::string file;
  };
  // The parsed files, kept whole: the assets read their fields from them in
  // place, so no tree is ever copied.
  std::vector<std::unique_ptr<Json>> docs;
  std::vector<Pending> pending;
  std::vector<std::unique_ptr<Asset>> made;
  std::unordered_set<std::string> newIds;

  // Pass 1: create every asset with its id, so references resolve in pass 2.
  for (const auto& path : files) {
    // Each document has its own allocation because `docs` grows while `pending` already points
    // into earlier documents.
    docs.push_back(std::make_unique<Json>(Content::ReadJson(path)));
    const Json& doc = *docs.back();
    std::string file = Content::Display(path);
    std::vector<const Json*> items;
    if (doc.is_array()) {
      for (const Json& x : doc) items.push_back(&x);
    } else {
      items.push_back(&doc);
    }
    for (const Json* itemPtr : items) {
      const Json& item = *itemPtr;
      LoadContext ctx;
      ctx.file = file;
      ctx.world = &world_;
      if (!item.is_object()) ctx.Fail("each asset must be an object");
      if (!item.contains("id") || !item["id"].is_string() || item["id"].get<std::string>().empty()) {
        ctx.field = "id";
        ctx.Fail("missing asset id");
      }
      std::string id = item["id"].get<std::string>();
      ctx.object = id;
      if (!item.contains("type") || !item["type"].is_string()) {
        ctx.field = "type";
        ctx.Fail("missing asset type");
      }
      const AssetType* type = AssetRegistry::Find(item["type"].get<std::string>());
      if (!type) {
        ctx.field = "type";
        ctx.Fail("unknown asset type '" + item["type"].get<std::string>() + "'");
      }
      // Two checks are needed: byId_ knows the assets added before this load, while those made in
      // this pass are only in newIds until Add runs.
      if (byId_.count(id) || !newIds.insert(id).second) {
        ctx.field = "id";
        ctx.Fail("duplicate asset id '" + id + "'");
      }
      auto a = type->create();
      a->id = id;
      a->sourceFile = file;
      // The plain pointer outlives the moves into `made` and then the database, since only the
      // owning pointer moves, not the asset.
      pending.push_back({a.get(), type, &item, file});
      made.push_back(std::move(a));
    }
  }
  // Make them findable, then read fields.
  size_t firstNew = assets_.size();
  for (auto& a : made) Add(std::move(a));
  try {
    for (auto& p : pending) {
      LoadContext ctx;
      ctx.file = p.file;
      ctx.object = p.asset->id;
      ctx.world = &world_;
      ReadGuarded(ctx, [&] { p.type->read(*p.asset, *p.doc, ctx); });
    }
    for (auto& p : pending) {
      LoadContext ctx;
      ctx.file = p.file;
      ctx.object = p.asset->id;
      ctx.world = &world_;
      ReadGuarded(ctx, [&] { p.asset->Validate(ctx); });
    }
  } catch (...) {
    // Leave the database as it was before this load.
    for (size_t i = firstNew; i < assets_.size(); ++i) {
      // The index is cleaned before the resize below destroys the assets, as their ids are read
      // here. An emptied list must go too, or the duplicate check, which counts keys, would refuse
      // that id on the next load.
      auto& v = byId_[assets_[i]->id];
      v.erase(std::remove(v.begin(), v.end(), assets_[i].get()), v.end());
      if (v.empty()) byId_.erase(assets_[i]->id);
    }
    assets_.resize(firstNew);
    throw;
  }
}

}  // namespace eng
