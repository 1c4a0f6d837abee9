#pragma once
// A record saved hundreds of times a frame may list its stored fields as a
// table of member pointers, and take its Reflect from that table:
//
//   struct DinoStatus {
//     std::string dinoID;
//     int level = 0;
//     static constexpr auto StoredFields() {
//       return eng::StoredFields(eng::Stored("dinoID", &DinoStatus::dinoID), eng::Stored("level", &DinoStatus::level));
//     }
//     static void Reflect(eng::FieldList<DinoStatus>& f) { eng::ReflectStored(f, StoredFields()); }
//   };
//
// The store then encodes such a record straight from its members, each
// value written by code known when the record is compiled, instead of one
// call through a field list's function object per field. The bytes are the
// same: the field list and the table name the same fields in the same order,
// and each value goes through the same writer calls as its field codec's.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/Fields.h"
#include "engine/store/MsgPackWriter.h"

namespace eng {

template <class R, class F>
struct StoredField {
  const char* name;
  F R::*member;
};

template <class R, class F>
constexpr StoredField<R, F> Stored(const char* name, F R::*member) {
  return {name, member};
}

template <class R, class... F>
struct StoredFieldTable {
  std::tuple<StoredField<R, F>...> fields;
};

template <class R, class... F>
constexpr StoredFieldTable<R, F...> StoredFields(StoredField<R, F>... fields) {
  return {{fields...}};
}

// The record's field list: the table's fields, by their names, in order.
template <class R, class... F>
void ReflectStored(FieldList<R>& list, const StoredFieldTable<R, F...>& table) {
  std::apply([&](const auto&... f) { (list.Field(f.name, f.member), ...); }, table.fields);
}

template <class R>
concept HasStoredFields = requires {
  R::StoredFields();
};

namespace store_detail {

template <class F>
inline constexpr bool kFastStored =
    std::is_arithmetic_v<F> || std::is_same_v<F, std::string> || std::is_same_v<F, std::vector<std::string>>;

// The most bytes PutStored<false> writes for the value.
template <class F>
[[gnu::always_inline]] inline size_t StoredBound(const F& v) {
  if constexpr (std::is_arithmetic_v<F>) {
    return MsgPackWriter::kScalarBound;
  } else if constexpr (std::is_same_v<F, std::string>) {
    return MsgPackWriter::StringBound(v.size());
  } else if constexpr (std::is_same_v<F, std::vector<std::string>>) {
    size_t n = MsgPackWriter::kScalarBound;
    for (const std::string& e : v) n += MsgPackWriter::StringBound(e.size());
    return n;
  } else {
    return 0;
  }
}

// One value as its field codec writes it (FieldCodec<F>::Save), with the
// common kinds spelled out so that they inline; unchecked, those trust a
// Reserve of StoredBound.
// Each field's write is inlined into its record's encoder: a call per
// field would cost about as much as the write itself.
#define DINO_STORE_INLINE [[gnu::always_inline]] inline  // NOLINT: an attribute, not code

template <bool kChecked, class F>
DINO_STORE_INLINE void PutStored(MsgPackWriter& w, const F& v) {
  if constexpr (std::is_same_v<F, bool>) {
    w.WriteBool<kChecked>(v);
  } else if constexpr (std::is_integral_v<F> && std::is_signed_v<F>) {
    w.WriteInt<kChecked>(static_cast<std::int64_t>(v));
  } else if constexpr (std::is_integral_v<F>) {
    w.WriteUInt<kChecked>(static_cast<std::uint64_t>(v));
  } else if constexpr (std::is_floating_point_v<F>) {
    w.WriteDouble<kChecked>(static_cast<double>(v));
  } else if constexpr (std::is_same_v<F, std::string>) {
    w.WriteString<kChecked>(v);
  } else if constexpr (std::is_same_v<F, std::vector<std::string>>) {
    w.BeginArray(v.size());
    for (const std::string& e : v) w.WriteString<kChecked>(e);
  } else {
    SaveField(v, w);  // checked writes of their own
  }
}

// A field's name, encoded once, in a slot copied whole.
struct StoredName {
  static constexpr size_t kSlot = 32;
  char bytes[kSlot] = {};
  size_t size = 0;  // 0: too long for the slot, written from `text`
  size_t room = 0;  // the most bytes its write takes
  const char* text = nullptr;
};

template <HasStoredFields R>
constexpr size_t StoredCount() {
  return std::tuple_size_v<decltype(R::StoredFields().fields)>;
}

template <HasStoredFields R>
const std::array<StoredName, StoredCount<R>()>& StoredNamesOf() {
  static const auto names = [] {
    std::array<StoredName, StoredCount<R>()> out{};
    size_t i = 0;
    std::apply([&](const auto&... f) { ((out[i].text = f.name, ++i), ...); }, R::StoredFields().fields);
    for (StoredName& n : out) {
      std::string encoded;
      MsgPackWriter(encoded).Key(n.text);
      n.room = std::max(encoded.size(), StoredName::kSlot);
      if (encoded.size() > StoredName::kSlot) continue;
      encoded.copy(n.bytes, encoded.size());
      n.size = encoded.size();
    }
    return out;
  }();
  return names;
}

template <class F>
DINO_STORE_INLINE void PutStoredField(MsgPackWriter& w, const StoredName& name, const F& v) {
  w.Reserve(name.room + StoredBound(v));
  if (name.size)
    w.RawFixed<false>(name.bytes, name.size);
  else
    w.WriteString<false>(name.text);
  PutStored<!kFastStored<F>>(w, v);
}

// The record as a map of its fields by name, in the table's order.
template <HasStoredFields R>
void EncodeStored(const R& record, MsgPackWriter& w) {
  static constexpr auto table = R::StoredFields();
  constexpr size_t count = StoredCount<R>();
  const auto& names = StoredNamesOf<R>();
  w.BeginObject(count);
  [&]<size_t... I>(std::index_sequence<I...>) {
    (PutStoredField(w, names[I], record.*(std::get<I>(table.fields).member)), ...);
  }
  (std::make_index_sequence<count>{});
}

#undef DINO_STORE_INLINE

}  // namespace store_detail
}  // namespace eng
