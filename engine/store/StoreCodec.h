#pragma once
// How each kind of value the save store accepts becomes a stored cell and
// back: int, float, bool, string, list of bool, a record, a list of records.
//
// A record is any struct with a static Reflect(eng::FieldList<T>&). It is
// kept as a MessagePack map of its fields by name, written in declared
// order; reading sets the fields found by name and leaves the others at the
// record's construction defaults, so a field added to a record later reads
// old saves fine. Each value carries a type tag ("int", "list<DinoStatus>",
// ...) so a read as another type fails loudly instead of guessing.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Fields.h"
#include "engine/store/StoreErrors.h"

namespace eng {

class World;

// One stored cell: its type tag and the SQLite column value.
struct StoredValue {
  enum class Column { Null, Integer, Real, Text, Blob };
  std::string type;
  Column column = Column::Null;
  long long integer = 0;
  double real = 0;
  std::string bytes;  // Text and Blob
};

// What a decode needs for its error messages and asset references.
struct DecodeContext {
  const std::string& key;
  const std::string& file;
  World* world = nullptr;
};

namespace store_detail {

std::string TypeNameOf(const std::type_info& type);
[[noreturn]] void FailDecode(const DecodeContext& ctx, const std::string& what);

void AppendMapHeader(std::string& out, size_t count);
void AppendArrayHeader(std::string& out, size_t count);
void AppendString(std::string& out, std::string_view text);
void AppendValue(std::string& out, const Json& value);
// Parses a stored MessagePack blob; a damaged one fails naming the key.
Json ParseBlob(const DecodeContext& ctx, const std::string& bytes);
LoadContext MakeLoadContext(const DecodeContext& ctx);
// Runs `read`, turning a content error into a SaveStoreError for the key.
template <class F>
void Guarded(const DecodeContext& ctx, F&& read) {
  try {
    read();
  } catch (const ContentError& e) {
    FailDecode(ctx, e.what());
  } catch (const Json::exception& e) {
    FailDecode(ctx, e.what());
  }
}

// The map header and field names of a record type, encoded once.
template <Reflectable R>
const std::string& EncodedHeader() {
  static const std::string header = [] {
    size_t count = 0;
    for (const auto& e : FieldsOf<R>().entries())
      if (e.write) ++count;
    std::string h;
    AppendMapHeader(h, count);
    return h;
  }();
  return header;
}
template <Reflectable R>
const std::vector<std::string>& EncodedNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& e : FieldsOf<R>().entries()) {
      n.emplace_back();
      if (e.write) AppendString(n.back(), e.name);
    }
    return n;
  }();
  return names;
}

template <Reflectable R>
void EncodeRecord(const R& record, std::string& out, Json& scratch) {
  const auto& entries = FieldsOf<R>().entries();
  const auto& names = EncodedNames<R>();
  out += EncodedHeader<R>();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].write) continue;
    out += names[i];
    entries[i].write(record, scratch);
    AppendValue(out, scratch);
  }
}

template <Reflectable R>
void DecodeRecord(const Json& j, R& out, LoadContext& lc) {
  if (!j.is_object()) lc.Fail("expected a record");
  const std::string base = lc.field;
  for (const auto& e : FieldsOf<R>().entries()) {
    auto it = j.find(e.name);
    if (it == j.end()) continue;
    lc.field = base + "." + e.name;
    e.read(out, *it, lc);
  }
  lc.field = base;
}

}  // namespace store_detail

template <class T, class Enable = void>
struct StoreCodec {
  static_assert(sizeof(T) == 0,
                "the save store keeps int, float, bool, std::string, std::vector<bool>, records with Reflect and "
                "std::vector of such records");
};

template <>
struct StoreCodec<int> {
  static std::string TypeName() { return "int"; }
  static StoredValue Encode(int v);
  static int Decode(const StoredValue& v, const DecodeContext& ctx);
};

template <>
struct StoreCodec<float> {
  static std::string TypeName() { return "float"; }
  static StoredValue Encode(float v);
  static float Decode(const StoredValue& v, const DecodeContext& ctx);
};

template <>
struct StoreCodec<bool> {
  static std::string TypeName() { return "bool"; }
  static StoredValue Encode(bool v);
  static bool Decode(const StoredValue& v, const DecodeContext& ctx);
};

template <>
struct StoreCodec<std::string> {
  static std::string TypeName() { return "string"; }
  static StoredValue Encode(const std::string& v);
  static std::string Decode(const StoredValue& v, const DecodeContext& ctx);
};

template <>
struct StoreCodec<std::vector<bool>> {
  static std::string TypeName() { return "list<bool>"; }
  static StoredValue Encode(const std::vector<bool>& v);
  static std::vector<bool> Decode(const StoredValue& v, const DecodeContext& ctx);
};

template <Reflectable R>
struct StoreCodec<R> {
  static const std::string& TypeName() {
    static const std::string name = store_detail::TypeNameOf(typeid(R));
    return name;
  }
  static StoredValue Encode(const R& v) {
    StoredValue out{TypeName(), StoredValue::Column::Blob};
    Json scratch;
    store_detail::EncodeRecord(v, out.bytes, scratch);
    return out;
  }
  static R Decode(const StoredValue& v, const DecodeContext& ctx) {
    if (v.column != StoredValue::Column::Blob) store_detail::FailDecode(ctx, "record is not a blob");
    Json j = store_detail::ParseBlob(ctx, v.bytes);
    R out{};
    store_detail::Guarded(ctx, [&] {
      LoadContext lc = store_detail::MakeLoadContext(ctx);
      store_detail::DecodeRecord(j, out, lc);
    });
    return out;
  }
};

template <Reflectable R>
struct StoreCodec<std::vector<R>> {
  static const std::string& TypeName() {
    static const std::string name = "list<" + StoreCodec<R>::TypeName() + ">";
    return name;
  }
  static StoredValue Encode(const std::vector<R>& v) {
    StoredValue out{TypeName(), StoredValue::Column::Blob};
    // A list is saved again and again at about the same size.
    static size_t lastSize = 0;
    out.bytes.reserve(lastSize + lastSize / 8);
    Json scratch;
    store_detail::AppendArrayHeader(out.bytes, v.size());
    for (const R& r : v) store_detail::EncodeRecord(r, out.bytes, scratch);
    lastSize = out.bytes.size();
    return out;
  }
  static std::vector<R> Decode(const StoredValue& v, const DecodeContext& ctx) {
    if (v.column != StoredValue::Column::Blob) store_detail::FailDecode(ctx, "list is not a blob");
    Json j = store_detail::ParseBlob(ctx, v.bytes);
    if (!j.is_array()) store_detail::FailDecode(ctx, "expected a list of records");
    std::vector<R> out(j.size());
    store_detail::Guarded(ctx, [&] {
      LoadContext lc = store_detail::MakeLoadContext(ctx);
      for (size_t i = 0; i < j.size(); ++i) {
        lc.field = ctx.key + "[" + std::to_string(i) + "]";
        store_detail::DecodeRecord(j[i], out[i], lc);
      }
    });
    return out;
  }
};

}  // namespace eng
