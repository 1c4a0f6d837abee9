/*
 * Keeps the process-wide tables that map content names to component and asset types. The tables
 * are created on first use, so registration works even during static initialisation.
 */
#include "engine/runtime/Registry.h"

#include <unordered_map>
#include <vector>

#include "engine/runtime/Assets.h"

namespace eng {
namespace {
struct Tables {
  std::unordered_map<std::string, ComponentType> byName;
  std::unordered_map<std::type_index, std::string> byType;
  std::unordered_map<std::string, AssetType> assets;
};
Tables& T() {
  static Tables t;
  return t;
}
}  // namespace

void ComponentRegistry::Add(ComponentType t) {
  // Copies the name before the next line moves t away.
  T().byType[t.type] = t.name;
  T().byName[t.name] = std::move(t);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  auto it = T().byName.find(name);
  return it == T().byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::FindFor(const Component& c) {
  auto it = T().byType.find(std::type_index(typeid(c)));
  // Matches the exact dynamic type, so a derived class that isn't registered itself gives null.
  // The returned pointer stays valid as more types are added.
  return it == T().byType.end() ? nullptr : Find(it->second);
}

Component* ComponentRegistry::AddTo(GameObject* go, const std::string& name) {
  const ComponentType* t = Find(name);
  if (!t) return nullptr;
  return go->AddComponentInstance(t->create());
}

void AssetRegistry::Add(AssetType t) { T().assets[t.name] = std::move(t); }

const AssetType* AssetRegistry::Find(const std::string& name) {
  auto it = T().assets.find(name);
  return it == T().assets.end() ? nullptr : &it->second;
}

}  // namespace eng
