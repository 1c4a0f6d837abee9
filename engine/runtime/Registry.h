#pragma once
// Component and asset types known to the loader, by the names content uses.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/runtime/Fields.h"

namespace eng {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  // Reads one field; false when the type has no field of that name.
  std::function<bool(Component&, const std::string&, const Json&, LoadContext&)> readField;
  // Calls a registered method; false when there is none of that name.
  std::function<bool(Component&, const std::string&)> call;
  std::function<bool(const std::string&)> hasMethod;
  std::function<bool(const Component&)> isInstance;
};

class ComponentRegistry {
 public:
  template <class T>
  static void Register(const std::string& name) {
    ComponentType t;
    t.name = name;
    t.type = typeid(T);
    t.create = [] {
      auto c = std::unique_ptr<Component>(new T());
      c->template NoteConcreteType<T>();
      return c;
    };
    t.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (Reflectable<T>) {
      t.readField = [](Component& c, const std::string& field, const Json& j, LoadContext& ctx) {
        const auto* e = FieldsOf<T>().Find(field);
        if (!e) return false;
        e->read(static_cast<T&>(c), j, ctx);
        return true;
      };
      t.call = [](Component& c, const std::string& method) {
        for (const auto& m : FieldsOf<T>().methods())
          if (m.name == method) {
            m.call(static_cast<T&>(c));
            return true;
          }
        return false;
      };
      t.hasMethod = [](const std::string& method) {
        for (const auto& m : FieldsOf<T>().methods())
          if (m.name == method) return true;
        return false;
      };
    } else {
      t.hasMethod = [](const std::string&) { return false; };
      t.readField = [](Component&, const std::string&, const Json&, LoadContext&) { return false; };
      t.call = [](Component&, const std::string&) { return false; };
    }
    Add(std::move(t));
  }
  static const ComponentType* Find(const std::string& name);
  static const ComponentType* FindFor(const Component& c);
  // Makes a registered component by name and adds it to `go` (no fields set).
  static Component* AddTo(GameObject* go, const std::string& name);

 private:
  static void Add(ComponentType t);
};

}  // namespace eng
