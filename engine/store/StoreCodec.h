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

// Overwrites `out` with an empty value of `type`, keeping its buffers.
void Reset(StoredValue& out, std::string_view type, StoredValue::Column column);

// Writes the values it is given as MessagePack at the end of a string,
// through a cursor into room made ahead in the string, which gets its
// final size back on Finish (or when the writer goes).
class MsgPackWriter final : public FieldWriter {
 public:
  explicit MsgPackWriter(std::string& out);
  ~MsgPackWriter() override { Finish(); }
  MsgPackWriter(const MsgPackWriter&) = delete;
  MsgPackWriter& operator=(const MsgPackWriter&) = delete;

  void Null() override;
  void Bool(bool v) override;
  void Int(std::int64_t v) override;
  void UInt(std::uint64_t v) override;
  void Double(double v) override;
  void String(std::string_view v) override;
  void BeginArray(size_t count) override;
  void BeginObject(size_t count) override;
  void Key(std::string_view name) override { String(name); }
  // Most written strings are short ids and names: copied in a few fixed
  // moves rather than through a call to memcpy.
  void Raw(std::string_view bytes) {
    const size_t n = bytes.size();
    const char* s = bytes.data();
    Room(n);
    if (n > 16) {
      std::memcpy(p_, s, n);
    } else if (n >= 8) {
      std::memcpy(p_, s, 8);
      std::memcpy(p_ + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(p_, s, 4);
      std::memcpy(p_ + n - 4, s + n - 4, 4);
    } else {
      for (size_t i = 0; i < n; ++i) p_[i] = s[i];
    }
    p_ += n;
  }
  // `n` bytes encoded beforehand (a field's name) followed by at least
  // kPadding more that may be read: one fixed copy.
  static constexpr size_t kPadding = 32;
  void RawPadded(const char* bytes, size_t n) {
    if (n > kPadding) return Raw({bytes, n});
    Room(kPadding);
    std::memcpy(p_, bytes, kPadding);
    p_ += n;
  }
  void Finish();

 private:
  void Room(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) Grow(n);
  }
  void Grow(size_t n);
  // A marker byte and the N low bytes of `v`, big-endian.
  template <int N>
  void Tagged(unsigned tag, std::uint64_t v) {
    Room(N + 1);
    *p_++ = static_cast<char>(tag);
    for (int i = N - 1; i >= 0; --i) *p_++ = static_cast<char>((v >> (8 * i)) & 0xff);
  }
  void Header(size_t n, unsigned fix, size_t fixMax, unsigned c16, unsigned c32);

  std::string& out_;
  char* p_ = nullptr;
  char* end_ = nullptr;
  bool finished_ = false;
};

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
    store_detail::Reset(out, TypeName(), StoredValue::Column::Blob);
    store_detail::MsgPackWriter w(out.bytes);
    store_detail::EncodeRecord(v, store_detail::LayoutOf<R>(), w);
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
  static void EncodeInto(const std::vector<R>& v, StoredValue& out) {
    store_detail::Reset(out, TypeName(), StoredValue::Column::Blob);
    store_detail::MsgPackWriter w(out.bytes);
    w.BeginArray(v.size());
    const auto& layout = store_detail::LayoutOf<R>();
    for (const R& r : v) store_detail::EncodeRecord(r, layout, w);
    w.Finish();
  }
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

}  // namespace eng
