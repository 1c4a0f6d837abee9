#pragma once
// How each kind of value the save store accepts becomes a stored cell and
// back: int, float, bool, string, list of bool, a record, a list of records.
//
// A record is any struct with a static Reflect(eng::FieldList<T>&). It is
// kept as a MessagePack map of its fields by name, written in declared
// order; reading sets the fields found by name and leaves the others at the
// record's construction defaults, so a field added to a record later reads
// old saves fine. A number a field can't hold (not finite, or outside the
// field's type) costs only that field: it keeps its default or takes the
// nearest bound, with a warning naming the key and the field. Each value
// carries a type tag ("int", "list<DinoStatus>", ...) so a read as another
// type fails loudly instead of guessing.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Fields.h"
#include "engine/store/MsgPackWriter.h"
#include "engine/store/RecordsView.h"
#include "engine/store/StoreErrors.h"
#include "engine/store/StoredFields.h"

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

// Overwrites `out` with an empty value of `type`, keeping its buffers.
void Reset(StoredValue& out, std::string_view type, StoredValue::Column column);
// Makes `out` a blob of `type` whose old bytes a MsgPackWriter in
// Overwrite mode then writes over.
void ResetKeepingRoom(StoredValue& out, std::string_view type);

// Parses a stored MessagePack blob; a damaged one fails naming the key.
Json ParseBlob(const DecodeContext& ctx, const std::string& bytes);
// Reads records as saved data: a bad number is mended into `mended`.
LoadContext MakeLoadContext(const DecodeContext& ctx, std::vector<std::string>& mended);
// Warns of each number mended in a read of the key, naming the field.
void WarnMended(const DecodeContext& ctx, const std::vector<std::string>& mended);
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

// A record's map header and each written field's name, encoded once: the
// same record type is saved hundreds of times a frame.
template <Reflectable R>
struct EncodedLayout {
  struct Field {
    std::string name;  // encoded, then MsgPackWriter::kPadding zeros
    size_t size = 0;
    const std::function<void(const R&, FieldWriter&)>* save = nullptr;
  };
  std::string header;
  std::vector<Field> fields;  // the written ones, in declared order
};
template <Reflectable R>
const EncodedLayout<R>& LayoutOf() {
  static const EncodedLayout<R> layout = [] {
    EncodedLayout<R> l;
    const auto& list = FieldsOf<R>();
    MsgPackWriter(l.header).BeginObject(list.writtenCount());
    for (const auto& e : list.entries()) {
      if (!e.save) continue;
      typename EncodedLayout<R>::Field f;
      MsgPackWriter(f.name).Key(e.name);
      f.size = f.name.size();
      f.name.append(MsgPackWriter::kPadding, '\0');
      f.save = &e.save;
      l.fields.push_back(std::move(f));
    }
    return l;
  }();
  return layout;
}

// Fields in declared order, each value written straight into the bytes.
template <Reflectable R>
void EncodeRecord(const R& record, const EncodedLayout<R>& layout, MsgPackWriter& w) {
  w.Raw(layout.header);
  for (const auto& f : layout.fields) {
    w.RawPadded(f.name.data(), f.size);
    (*f.save)(record, w);
  }
}

// One record, from its table of stored fields when it has one.
template <Reflectable R>
void EncodeOne(const R& record, MsgPackWriter& w) {
  if constexpr (HasStoredFields<R>)
    EncodeStored(record, w);
  else
    EncodeRecord(record, LayoutOf<R>(), w);
}

// A list of records (a std::vector or a RecordsView of them), written over
// the cell's old bytes.
template <Reflectable R, class List>
void EncodeList(const List& list, const std::string& type, StoredValue& out) {
  ResetKeepingRoom(out, type);
  MsgPackWriter w(out.bytes, MsgPackWriter::Overwrite{});
  w.BeginArray(list.size());
  for (size_t i = 0; i < list.size(); ++i) EncodeOne<R>(list[i], w);
  w.Finish();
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

// Every codec gives TypeName, Encode and Decode. The store's own codecs
// also give EncodeInto, which overwrites a cell in place, reusing its
// buffers; the store prefers it when a codec has it.
template <class T, class Enable = void>
struct StoreCodec {
  static_assert(sizeof(T) == 0,
                "the save store keeps int, float, bool, std::string, std::vector<bool>, records with Reflect and "
                "std::vector of such records");
};

template <class T>
concept EncodesInPlace = requires(const T& v, StoredValue& out) {
  StoreCodec<T>::EncodeInto(v, out);
};

template <>
struct StoreCodec<int> {
  static std::string TypeName() { return "int"; }
  static void EncodeInto(int v, StoredValue& out);
  static StoredValue Encode(int v);
  static int Decode(const StoredValue& v, const DecodeContext& ctx);
};

template <>
struct StoreCodec<float> {
  static std::string TypeName() { return "float"; }
  static void EncodeInto(float v, StoredValue& out);
  static StoredValue Encode(float v);
  static float Decode(const StoredValue& v, const DecodeContext& ctx);
};

template <>
struct StoreCodec<bool> {
  static std::string TypeName() { return "bool"; }
  static void EncodeInto(bool v, StoredValue& out);
  static StoredValue Encode(bool v);
  static bool Decode(const StoredValue& v, const DecodeContext& ctx);
};

template <>
struct StoreCodec<std::string> {
  static std::string TypeName() { return "string"; }
  static void EncodeInto(const std::string& v, StoredValue& out);
  static StoredValue Encode(const std::string& v);
  static std::string Decode(const StoredValue& v, const DecodeContext& ctx);
};

template <>
struct StoreCodec<std::vector<bool>> {
  static std::string TypeName() { return "list<bool>"; }
  static void EncodeInto(const std::vector<bool>& v, StoredValue& out);
  static StoredValue Encode(const std::vector<bool>& v);
  static std::vector<bool> Decode(const StoredValue& v, const DecodeContext& ctx);
};

template <Reflectable R>
struct StoreCodec<R> {
  static const std::string& TypeName() {
    static const std::string name = store_detail::TypeNameOf(typeid(R));
    return name;
  }
  static void EncodeInto(const R& v, StoredValue& out) {
    store_detail::ResetKeepingRoom(out, TypeName());
    store_detail::MsgPackWriter w(out.bytes, store_detail::MsgPackWriter::Overwrite{});
    store_detail::EncodeOne(v, w);
    w.Finish();
  }
  static StoredValue Encode(const R& v) {
    StoredValue out;
    EncodeInto(v, out);
    return out;
  }
  static R Decode(const StoredValue& v, const DecodeContext& ctx) {
    if (v.column != StoredValue::Column::Blob) store_detail::FailDecode(ctx, "record is not a blob");
    Json j = store_detail::ParseBlob(ctx, v.bytes);
    R out{};
    std::vector<std::string> mended;
    store_detail::Guarded(ctx, [&] {
      LoadContext lc = store_detail::MakeLoadContext(ctx, mended);
      store_detail::DecodeRecord(j, out, lc);
    });
    store_detail::WarnMended(ctx, mended);
    return out;
  }
};

template <Reflectable R>
struct StoreCodec<std::vector<R>> {
  static const std::string& TypeName() {
    static const std::string name = "list<" + StoreCodec<R>::TypeName() + ">";
    return name;
  }
  static void EncodeInto(const std::vector<R>& v, StoredValue& out) { store_detail::EncodeList<R>(v, TypeName(), out); }
  static StoredValue Encode(const std::vector<R>& v) {
    StoredValue out;
    EncodeInto(v, out);
    return out;
  }
  static std::vector<R> Decode(const StoredValue& v, const DecodeContext& ctx) {
    if (v.column != StoredValue::Column::Blob) store_detail::FailDecode(ctx, "list is not a blob");
    Json j = store_detail::ParseBlob(ctx, v.bytes);
    if (!j.is_array()) store_detail::FailDecode(ctx, "expected a list of records");
    std::vector<R> out(j.size());
    std::vector<std::string> mended;
    store_detail::Guarded(ctx, [&] {
      LoadContext lc = store_detail::MakeLoadContext(ctx, mended);
      for (size_t i = 0; i < j.size(); ++i) {
        lc.field = ctx.key + "[" + std::to_string(i) + "]";
        store_detail::DecodeRecord(j[i], out[i], lc);
      }
    });
    store_detail::WarnMended(ctx, mended);
    return out;
  }
};

// Records where their owner keeps them, saved exactly as the list of R they
// stand for (and read back as one).
template <Reflectable R>
struct StoreCodec<RecordsView<R>> {
  static const std::string& TypeName() { return StoreCodec<std::vector<R>>::TypeName(); }
  static void EncodeInto(const RecordsView<R>& v, StoredValue& out) { store_detail::EncodeList<R>(v, TypeName(), out); }
  static StoredValue Encode(const RecordsView<R>& v) {
    StoredValue out;
    EncodeInto(v, out);
    return out;
  }
};

}  // namespace eng
