#pragma once
// Authored, read-only data assets, found by string id.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Fields.h"
#include "engine/runtime/World.h"

namespace eng {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string id;
  std::string sourceFile;  // for error messages
  // Called once every asset of a load is bound; check derived data here and
  // throw ContentError (via ctx.Fail) on nonsense.
  virtual void Validate(LoadContext& /*ctx*/) {}
};

template <class T>
AssetRef<T>::AssetRef(const T* p) : id_(p ? p->id : std::string()), ptr_(p) {}

struct AssetType {
  std::string name;
  std::function<std::unique_ptr<Asset>()> create;
  std::function<void(Asset&, const Json&, LoadContext&)> read;
};

class AssetRegistry {
 public:
  template <class T>
  static void Register(const std::string& name) {
    AssetType t;
    t.name = name;
    t.create = [] { return std::unique_ptr<Asset>(new T()); };
    t.read = [](Asset& a, const Json& j, LoadContext& ctx) {
      if constexpr (Reflectable<T>) ReadRecord(j, static_cast<T&>(a), ctx, {"type", "id"});
    };
    Add(std::move(t));
  }
  static const AssetType* Find(const std::string& name);

 private:
  static void Add(AssetType t);
};

class AssetDatabase : public WorldService {
 public:
  explicit AssetDatabase(World& world) : world_(world) {}
  static AssetDatabase& Get() { return World::Current().Service<AssetDatabase>(); }

  // Loads every .json file under `dir` (recursively, in name order). A file
  // holds one asset object or an array of them, each with "type" and "id".
  // All assets are created before any field is read, so references between
  // them may point either way. Throws ContentError naming file and field.
  void LoadDirectory(const std::filesystem::path& dir);
  void LoadFiles(const std::vector<std::filesystem::path>& files);
  void Add(std::unique_ptr<Asset> asset);

  const Asset* FindAny(const std::string& id, bool (*matches)(const Asset*)) const;
  template <class T>
  const T* Find(const std::string& id) const {
    return dynamic_cast<const T*>(FindAny(id, [](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; }));
  }
  template <class T>
  std::vector<const T*> All() const {
    std::vector<const T*> out;
    for (auto& a : assets_)
      if (auto* t = dynamic_cast<const T*>(a.get())) out.push_back(t);
    return out;
  }
  size_t size() const { return assets_.size(); }
  void Clear() {
    assets_.clear();
    byId_.clear();
  }

 private:
  World& world_;
  std::vector<std::unique_ptr<Asset>> assets_;
  std::unordered_map<std::string, std::vector<Asset*>> byId_;
};

}  // namespace eng
