#pragma once
// Fields registered once per type, bound by name from content files and
// walked in declaration order by anything that serialises records.
//
//   struct Cost {
//     CURRENCY_TYPE currencyType = CURRENCY_TYPE::GOLD;
//     int amount = 0;
//     static void Reflect(eng::FieldList<Cost>& f) {
//       f.Field("currencyType", &Cost::currencyType).Field("amount", &Cost::amount);
//     }
//   };
//
// Supported field types: bool, integers, float, double, std::string, enums
// (by number, or by name when EnumNames<E> is specialised), Vec2/3/4, Quat
// (Euler degrees), Color, std::vector<...>, nested records with Reflect,
// Handle<GameObject> and Handle<component> ({"ref": "objectId"}),
// TemplateRef ("templates key"), AssetRef<T> ("asset id") and SceneEvent.
//
// Writers of many records (the save store) walk the entries' `save` with a
// FieldWriter instead of building a JSON tree per value: the values arrive
// in the shapes WriteField would give them, with no allocation on the way.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Object.h"

namespace eng {

class World;
class Asset;

// Where a value is being read, for error messages, and what it may refer to.
struct LoadContext {
  std::string file;
  std::string object;
  std::string component;
  std::string field;
  World* world = nullptr;
  // Object ids of the file (or template instance) being built.
  const std::unordered_map<std::string, GameObject*>* ids = nullptr;
  // Set by readers of saved data. There a number that is not finite keeps
  // its field's default (what the field held before the read) and one
  // outside its field's range takes the nearest bound, each noted here as
  // "field: what", so one bad number costs that field and not the record.
  // Unset, as for content, the same number is an error.
  std::vector<std::string>* mended = nullptr;

  [[noreturn]] void Fail(const std::string& what) const;
  void Mended(const std::string& what) const { mended->push_back(field + ": " + what); }
  std::string Where() const;
  GameObject* ResolveObject(const std::string& id) const;
};

// Runs a read step; a JSON type error escaping a reader that took a value
// as the wrong kind becomes a content error naming the place being read.
template <class F>
void ReadGuarded(LoadContext& ctx, F&& step) {
  try {
    step();
  } catch (const Json::exception& e) {
    ctx.Fail(std::string("value of the wrong kind (") + e.what() + ")");
  }
}

// Names for an enum's values; specialise to allow names in content.
template <class E>
struct EnumNames {
  static constexpr bool defined = false;
  static const std::vector<const char*>& names() {
    static std::vector<const char*> none;
    return none;
  }
};

#define DINO_ENUM_NAMES(E, ...)                       \
  template <>                                         \
  struct eng::EnumNames<E> {                          \
    static constexpr bool defined = true;             \
    static const std::vector<const char*>& names() {  \
      static std::vector<const char*> n{__VA_ARGS__}; \
      return n;                                       \
    }                                                 \
  };

template <class T>
class FieldList;

template <class T>
concept Reflectable = requires(FieldList<T>& f) {
  T::Reflect(f);
};

// A key of a template under content/templates (without ".json").
struct TemplateRef {
  std::string key;
  bool empty() const { return key.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

// A scene-bound event: calls registered methods of objects named in content.
class SceneEvent {
 public:
  void Invoke() const {
    auto calls = calls_;
    for (auto& c : calls) c();
  }
  void AddListener(std::function<void()> fn) { calls_.push_back(std::move(fn)); }
  void RemoveAllListeners() { calls_.clear(); }
  int ListenerCount() const { return static_cast<int>(calls_.size()); }

 private:
  std::vector<std::function<void()>> calls_;
};

// Base of authored data assets (defined in Assets.h).
class Asset;
const Asset* FindAssetById(World* world, const std::string& id, const std::type_info& type,
                           bool (*matches)(const Asset*));

// A reference to an authored asset by id, resolved at load.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(const T* p);
  const T* get() const { return ptr_; }
  const T* operator->() const { return ptr_; }
  const T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  const std::string& id() const { return id_; }
  void Set(std::string id, const T* p) {
    id_ = std::move(id);
    ptr_ = p;
  }
  bool operator==(const AssetRef& o) const { return ptr_ == o.ptr_ && id_ == o.id_; }

 private:
  std::string id_;
  const T* ptr_ = nullptr;
};

// ---- typed writer -------------------------------------------------------

// Receives a value as the calls that spell its JSON form. Arrays and
// objects announce how many items follow (an object's items are Key then
// the value) and have no end call, so counted formats write them as they
// come.
class FieldWriter {
 public:
  virtual ~FieldWriter() = default;
  virtual void Null() = 0;
  virtual void Bool(bool v) = 0;
  virtual void Int(std::int64_t v) = 0;
  virtual void UInt(std::uint64_t v) = 0;
  // float fields arrive widened, as in JSON.
  virtual void Double(double v) = 0;
  virtual void String(std::string_view v) = 0;
  virtual void BeginArray(size_t count) = 0;
  virtual void BeginObject(size_t count) = 0;
  virtual void Key(std::string_view name) = 0;
  // A value its codec only gives as JSON, spelled out through the calls
  // above. Binary (which no codec writes) goes as null.
  virtual void Value(const Json& j) {
    switch (j.type()) {
      case Json::value_t::boolean:
        Bool(j.get<bool>());
        break;
      case Json::value_t::number_integer:
        Int(j.get<std::int64_t>());
        break;
      case Json::value_t::number_unsigned:
        UInt(j.get<std::uint64_t>());
        break;
      case Json::value_t::number_float:
        Double(j.get<double>());
        break;
      case Json::value_t::string:
        String(j.get_ref<const std::string&>());
        break;
      case Json::value_t::array:
        BeginArray(j.size());
        for (const Json& e : j) Value(e);
        break;
      case Json::value_t::object:
        BeginObject(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
          Key(it.key());
          Value(it.value());
        }
        break;
      default:
        Null();
        break;
    }
  }
};

// ---- codecs -------------------------------------------------------------

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
void ReadField(const Json& j, T& out, LoadContext& ctx) {
  FieldCodec<T>::Read(j, out, ctx);
}
template <class T>
void WriteField(const T& v, Json& out) {
  FieldCodec<T>::Write(v, out);
}

// A codec may add `static void Save(const T&, FieldWriter&)`; one without
// it is written through its JSON form.
template <class T>
concept SavesTyped = requires(const T& v, FieldWriter& w) {
  FieldCodec<T>::Save(v, w);
};
template <class T>
void SaveField(const T& v, FieldWriter& w) {
  if constexpr (SavesTyped<T>) {
    FieldCodec<T>::Save(v, w);
  } else {
    Json j;
    FieldCodec<T>::Write(v, j);
    w.Value(j);
  }
}

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    out = j.get<bool>();
  }
  static void Write(const bool& v, Json& out) { out = v; }
  static void Save(const bool& v, FieldWriter& w) { w.Bool(v); }
};

namespace detail {

template <class T>
std::string NumberText(T v) {
  if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
  }
}

// A saved number the field can't hold, mended as LoadContext::mended says.
template <class T>
void MendNumber(const Json& j, T& out, LoadContext& ctx) {
  using Limits = std::numeric_limits<T>;
  const auto lowest = Limits::lowest();
  const auto highest = Limits::max();
  auto bound = [&](T b, const std::string& was) {
    out = b;
    ctx.Mended(was + " is out of range; it takes " + NumberText(b));
  };
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (static_cast<long double>(v) > static_cast<long double>(highest)) return bound(highest, NumberText(v));
    out = static_cast<T>(v);
    return;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (static_cast<long double>(v) < static_cast<long double>(lowest)) return bound(lowest, NumberText(v));
    if (static_cast<long double>(v) > static_cast<long double>(highest)) return bound(highest, NumberText(v));
    out = static_cast<T>(v);
    return;
  }
  const double v = j.get<double>();
  if (!std::isfinite(v)) {
    ctx.Mended(NumberText(v) + " is not a finite number; it keeps its default " + NumberText(out));
    return;
  }
  // Compared as long double, which holds the widest integer bounds exactly.
  const auto wide = static_cast<long double>(v);
  if (wide < static_cast<long double>(lowest)) return bound(lowest, NumberText(v));
  if (wide > static_cast<long double>(highest)) return bound(highest, NumberText(v));
  if constexpr (std::is_integral_v<T>) {
    if (v != std::trunc(v)) {
      ctx.Mended(NumberText(v) + " is not a whole number; it keeps its default " + NumberText(out));
      return;
    }
  }
  out = static_cast<T>(v);
}

}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, LoadContext& ctx) {
    if (ctx.mended && j.is_number()) return detail::MendNumber(j, out, ctx);
    if (!j.is_number_integer()) ctx.Fail("expected a whole number");
    if constexpr (std::is_unsigned_v<T>) {
      // Compared as unsigned: the widest types don't fit a signed long long.
      unsigned long long v = 0;
      if (j.is_number_unsigned()) {
        v = j.get<unsigned long long>();
      } else {
        long long sv = j.get<long long>();
        if (sv < 0) ctx.Fail("number out of range");
        v = static_cast<unsigned long long>(sv);
      }
      if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) ctx.Fail("number out of range");
      out = static_cast<T>(v);
    } else {
      auto v = j.get<long long>();
      if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
          v > static_cast<long long>(std::numeric_limits<T>::max()))
        ctx.Fail("number out of range");
      out = static_cast<T>(v);
    }
  }
  static void Write(const T& v, Json& out) { out = v; }
  static void Save(const T& v, FieldWriter& w) {
    if constexpr (std::is_signed_v<T>)
      w.Int(static_cast<std::int64_t>(v));
    else
      w.UInt(static_cast<std::uint64_t>(v));
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out, LoadContext& ctx) {
    if (ctx.mended && j.is_number()) return detail::MendNumber(j, out, ctx);
    if (!j.is_number()) ctx.Fail("expected a number");
    const double v = j.get<double>();
    if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<T>::max()))) ctx.Fail("number out of range");
    out = static_cast<T>(v);
  }
  static void Write(const T& v, Json& out) { out = v; }
  static void Save(const T& v, FieldWriter& w) { w.Double(static_cast<double>(v)); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string");
    out = j.get<std::string>();
  }
  static void Write(const std::string& v, Json& out) { out = v; }
  static void Save(const std::string& v, FieldWriter& w) { w.String(v); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
      out = static_cast<E>(j.get<int>());
      return;
    }
    if (j.is_string() && EnumNames<E>::defined) {
      const auto& names = EnumNames<E>::names();
      std::string s = j.get<std::string>();
      for (size_t i = 0; i < names.size(); ++i)
        if (s == names[i]) {
          out = static_cast<E>(i);
          return;
        }
      ctx.Fail("unknown value '" + s + "'");
    }
    ctx.Fail("expected an enum value");
  }
  static void Write(const E& v, Json& out) { out = static_cast<int>(v); }
  static void Save(const E& v, FieldWriter& w) { w.Int(static_cast<int>(v)); }
};

namespace detail {
inline void ReadFloats(const Json& j, float* out, int n, LoadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != n)
    ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) ctx.Fail("expected an array of numbers");
    if (ctx.mended) {
      const std::string base = ctx.field;
      ctx.field = base + "[" + std::to_string(i) + "]";
      MendNumber(j[i], out[i], ctx);
      ctx.field = base;
      continue;
    }
    const double v = j[i].get<double>();
    if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) ctx.Fail("number out of range");
    out[i] = static_cast<float>(v);
  }
}
inline void SaveFloats(const float* v, int n, FieldWriter& w) {
  w.BeginArray(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) w.Double(static_cast<double>(v[i]));
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& j, Vec2& out, LoadContext& ctx) { detail::ReadFloats(j, &out.x, 2, ctx); }
  static void Save(const Vec2& v, FieldWriter& w) { detail::SaveFloats(&v.x, 2, w); }
  static void Write(const Vec2& v, Json& out) { out = Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& j, Vec3& out, LoadContext& ctx) { detail::ReadFloats(j, &out.x, 3, ctx); }
  static void Save(const Vec3& v, FieldWriter& w) { detail::SaveFloats(&v.x, 3, w); }
  static void Write(const Vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vec4> {
  static void Read(const Json& j, Vec4& out, LoadContext& ctx) { detail::ReadFloats(j, &out.x, 4, ctx); }
  static void Save(const Vec4& v, FieldWriter& w) { detail::SaveFloats(&v.x, 4, w); }
  static void Write(const Vec4& v, Json& out) { out = Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Quat> {
  static void Read(const Json& j, Quat& out, LoadContext& ctx) {
    Vec3 e;
    detail::ReadFloats(j, &e.x, 3, ctx);
    out = QuatFromEuler(e);
  }
  static void Write(const Quat& v, Json& out) { WriteField(EulerFromQuat(v), out); }
  static void Save(const Quat& v, FieldWriter& w) { SaveField(EulerFromQuat(v), w); }
};
template <>
struct FieldCodec<Color> {
  // [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void Read(const Json& j, Color& out, LoadContext& ctx);
  static void Write(const Color& v, Json& out) { out = Json::array({v.r, v.g, v.b, v.a}); }
  static void Save(const Color& v, FieldWriter& w) {
    w.BeginArray(4);
    for (float c : {v.r, v.g, v.b, v.a}) w.Double(static_cast<double>(c));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    out.clear();
    out.reserve(j.size());
    std::string base = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.field = base + "[" + std::to_string(i) + "]";
      T v{};
      ReadField(j[i], v, ctx);
      out.push_back(std::move(v));
    }
    ctx.field = base;
  }
  static void Write(const std::vector<T>& v, Json& out) {
    out = Json::array();
    for (const auto& e : v) {
      Json x;
      WriteField(e, x);
      out.push_back(std::move(x));
    }
  }
  static void Save(const std::vector<T>& v, FieldWriter& w) {
    w.BeginArray(v.size());
    for (const auto& e : v) SaveField(e, w);
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static void Read(const Json& j, TemplateRef& out, LoadContext& ctx);
  static void Write(const TemplateRef& v, Json& out) { out = v.key; }
  static void Save(const TemplateRef& v, FieldWriter& w) { w.String(v.key); }
};

template <>
struct FieldCodec<SceneEvent> {
  static void Read(const Json& j, SceneEvent& out, LoadContext& ctx);
  static void Write(const SceneEvent&, Json& out) { out = Json::array(); }
  static void Save(const SceneEvent&, FieldWriter& w) { w.BeginArray(0); }
};

template <>
struct FieldCodec<Handle<GameObject>> {
  static void Read(const Json& j, Handle<GameObject>& out, LoadContext& ctx);
  static void Write(const Handle<GameObject>&, Json& out) { out = nullptr; }
  static void Save(const Handle<GameObject>&, FieldWriter& w) { w.Null(); }
};

// Handle to a component: {"ref": "objectId"} takes the first component of
// the type on that object.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const Json& j, Handle<T>& out, LoadContext& ctx) {
    Handle<GameObject> go;
    FieldCodec<Handle<GameObject>>::Read(j, go, ctx);
    if (!go) {
      out = nullptr;
      return;
    }
    T* c = go->GetComponent<T>();
    if (!c) ctx.Fail("object '" + go->name() + "' has no component of the field's type");
    out = c;
  }
  static void Write(const Handle<T>&, Json& out) { out = nullptr; }
  static void Save(const Handle<T>&, FieldWriter& w) { w.Null(); }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
  static bool Matches(const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; }
  static void Read(const Json& j, AssetRef<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = AssetRef<T>();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected an asset id");
    std::string id = j.get<std::string>();
    if (id.empty()) {
      out = AssetRef<T>();
      return;
    }
    const Asset* a = FindAssetById(ctx.world, id, typeid(T), &Matches);
    if (!a) ctx.Fail("no asset of the expected kind with id '" + id + "'");
    out.Set(id, dynamic_cast<const T*>(a));
  }
  static void Write(const AssetRef<T>& v, Json& out) {
    if (v.id().empty())
      out = nullptr;
    else
      out = v.id();
  }
  static void Save(const AssetRef<T>& v, FieldWriter& w) {
    if (v.id().empty())
      w.Null();
    else
      w.String(v.id());
  }
};

// ---- field lists --------------------------------------------------------

template <class T>
class FieldList {
 public:
  struct Entry {
    std::string name;
    std::function<void(T&, const Json&, LoadContext&)> read;
    std::function<void(const T&, Json&)> write;
    // Set exactly when `write` is: the same value given to a FieldWriter.
    std::function<void(const T&, FieldWriter&)> save;
  };
  struct Method {
    std::string name;
    std::function<void(T&)> call;
  };

  template <class F>
  FieldList& Field(const char* name, F T::*member) {
    entries_.push_back({name, [member](T& obj, const Json& j, LoadContext& ctx) { ReadField(j, obj.*member, ctx); },
                        [member](const T& obj, Json& out) { WriteField(obj.*member, out); },
                        [member](const T& obj, FieldWriter& w) { SaveField(obj.*member, w); }});
    ++written_;
    return *this;
  }
  // A field with its own reader (content only; not written back).
  FieldList& Custom(const char* name, std::function<void(T&, const Json&, LoadContext&)> read) {
    entries_.push_back({name, std::move(read), nullptr, nullptr});
    return *this;
  }
  // A no-argument method that scene events may call by name.
  FieldList& Callable(const char* name, void (T::*fn)()) {
    methods_.push_back({name, [fn](T& obj) { (obj.*fn)(); }});
    return *this;
  }
  // Fields of a base type, listed before this type's own.
  template <class Base>
  FieldList& Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    FieldList<Base> base;
    Base::Reflect(base);
    for (auto& e : base.entries()) {
      entries_.push_back(
          {e.name, [r = e.read](T& obj, const Json& j, LoadContext& ctx) { r(obj, j, ctx); },
           e.write ? std::function<void(const T&, Json&)>([w = e.write](const T& obj, Json& out) { w(obj, out); })
                   : nullptr,
           e.save
               ? std::function<void(const T&, FieldWriter&)>([s = e.save](const T& obj, FieldWriter& w) { s(obj, w); })
               : nullptr});
      if (e.write) ++written_;
    }
    for (auto& m : base.methods()) methods_.push_back({m.name, [c = m.call](T& obj) { c(obj); }});
    return *this;
  }

  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<Method>& methods() const { return methods_; }
  // How many entries are written back (those with `write` and `save`).
  size_t writtenCount() const { return written_; }
  const Entry* Find(const std::string& name) const {
    for (auto& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }

 private:
  std::vector<Entry> entries_;
  std::vector<Method> methods_;
  size_t written_ = 0;
};

template <Reflectable T>
const FieldList<T>& FieldsOf() {
  static const FieldList<T> list = [] {
    FieldList<T> f;
    T::Reflect(f);
    return f;
  }();
  return list;
}

// Reads every member of `j` into a record; unknown names are errors.
template <Reflectable T>
void ReadRecord(const Json& j, T& out, LoadContext& ctx, const std::vector<std::string>& ignore = {}) {
  if (!j.is_object()) ctx.Fail("expected an object");
  const auto& fields = FieldsOf<T>();
  std::string base = ctx.field;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(ignore.begin(), ignore.end(), it.key()) != ignore.end()) continue;
    ctx.field = base.empty() ? it.key() : base + "." + it.key();
    const auto* e = fields.Find(it.key());
    if (!e) ctx.Fail("unknown field");
    e->read(out, it.value(), ctx);
  }
  ctx.field = base;
}

template <Reflectable T>
void WriteRecord(const T& v, Json& out) {
  out = Json::object();
  for (const auto& e : FieldsOf<T>().entries())
    if (e.write) e.write(v, out[e.name]);
}

// The written fields as an object, in declared order.
template <Reflectable T>
void SaveRecord(const T& v, FieldWriter& w) {
  const auto& fields = FieldsOf<T>();
  w.BeginObject(fields.writtenCount());
  for (const auto& e : fields.entries())
    if (e.save) {
      w.Key(e.name);
      e.save(v, w);
    }
}

template <Reflectable T>
struct FieldCodec<T> {
  static void Read(const Json& j, T& out, LoadContext& ctx) { ReadRecord(j, out, ctx); }
  static void Write(const T& v, Json& out) { WriteRecord(v, out); }
  static void Save(const T& v, FieldWriter& w) { SaveRecord(v, w); }
};

}  // namespace eng
