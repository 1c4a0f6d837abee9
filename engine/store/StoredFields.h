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

// The kinds a record's encoder writes itself through a RawCursor; any other
// goes through its field codec (FieldCodec<F>::Save), as every kind would
// in a record without a table.
template <class F>
inline constexpr bool kFastStored =
    std::is_arithmetic_v<F> || std::is_same_v<F, std::string> || std::is_same_v<F, std::vector<std::string>>;

// The most bytes PutStored writes for the value.
template <class F>
[[gnu::always_inline]] inline size_t StoredBound(const F& v) {
  if constexpr (std::is_same_v<F, bool>) {
    return 1;
  } else if constexpr (std::is_integral_v<F> && sizeof(F) <= 4) {
    return 5;  // a marker and four bytes at most
  } else if constexpr (std::is_arithmetic_v<F>) {
    return RawCursor::kScalarBound;
  } else if constexpr (std::is_same_v<F, std::string>) {
    return RawCursor::StringBound(v.size());
  } else if constexpr (std::is_same_v<F, std::vector<std::string>>) {
    size_t n = RawCursor::kScalarBound;
    for (const std::string& e : v) n += RawCursor::StringBound(e.size());
    return n;
  } else {
    return 0;
  }
}

// One value of a kind kFastStored names, as its field codec writes it.
template <class F>
[[gnu::always_inline]] inline void PutStored(RawCursor& c, const F& v) {
  if constexpr (std::is_same_v<F, bool>) {
    c.Bool(v);
  } else if constexpr (std::is_integral_v<F> && std::is_signed_v<F>) {
    c.Int(static_cast<std::int64_t>(v));
  } else if constexpr (std::is_integral_v<F>) {
    c.UInt(static_cast<std::uint64_t>(v));
  } else if constexpr (std::is_floating_point_v<F>) {
    c.Double(static_cast<double>(v));
  } else if constexpr (std::is_same_v<F, std::string>) {
    c.String(v);
  } else {
    static_assert(std::is_same_v<F, std::vector<std::string>>);
    c.Header(v.size(), 0x90, 15, 0xdc, 0xdd);
    for (const std::string& e : v) c.String(e);
  }
}

// A field's name, encoded once, in a slot copied whole.
// Most names fit the short slot: one 16-byte move, and less room to claim.
struct StoredName {
  static constexpr size_t kShort = 16;
  static constexpr size_t kSlot = 32;
  char bytes[kSlot] = {};
  size_t size = 0;  // 0: too long for the slot, written from `text`
  size_t room = 0;  // the most bytes its write takes: kShort, kSlot or its size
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
      n.room = encoded.size() <= StoredName::kShort ? StoredName::kShort : std::max(encoded.size(), StoredName::kSlot);
      if (encoded.size() > StoredName::kSlot) continue;
      encoded.copy(n.bytes, encoded.size());
      n.size = encoded.size();
    }
    return out;
  }();
  return names;
}

// A field's name and value: written through the cursor, in room claimed
// for the whole record beforehand, when the value's kind allows.
template <class F>
[[gnu::always_inline]] inline void PutStoredField(MsgPackWriter& w, RawCursor& c, const StoredName& name, const F& v) {
  if (name.room == StoredName::kShort)
    c.Fixed<StoredName::kShort>(name.bytes, name.size);
  else if (name.size)
    c.Fixed<StoredName::kSlot>(name.bytes, name.size);
  else
    c.String(name.text);
  if constexpr (kFastStored<F>) {
    PutStored(c, v);
  } else {
    w.Advance(c.p);
    SaveField(v, w);
    c.p = w.Claim(0);
  }
}

// The record as a map of its fields by name, in the table's order. Room
// for the whole record is claimed at once when every field is of a kind the
// encoder writes itself; else before each field.
template <HasStoredFields R>
void EncodeStored(const R& record, MsgPackWriter& w) {
  static constexpr auto table = R::StoredFields();
  constexpr size_t count = StoredCount<R>();
  const auto& names = StoredNamesOf<R>();
  [&]<size_t... I>(std::index_sequence<I...>) {
    using Fields = std::tuple<std::remove_cvref_t<decltype(record.*(std::get<I>(table.fields).member))>...>;
    constexpr bool allFast = (kFastStored<std::tuple_element_t<I, Fields>> && ...);
    if constexpr (allFast) {
      const size_t bound = RawCursor::kScalarBound +
                           (0 + ... + (names[I].room + StoredBound(record.*(std::get<I>(table.fields).member))));
      RawCursor c{w.Claim(bound)};
      c.Header(count, 0x80, 15, 0xde, 0xdf);
      (PutStoredField(w, c, names[I], record.*(std::get<I>(table.fields).member)), ...);
      w.Advance(c.p);
    } else {
      w.BeginObject(count);
      auto one = [&](const StoredName& name, const auto& v) {
        RawCursor c{w.Claim(name.room + StoredBound(v))};
        PutStoredField(w, c, name, v);
        w.Advance(c.p);
      };
      (one(names[I], record.*(std::get<I>(table.fields).member)), ...);
    }
  }
  (std::make_index_sequence<count>{});
}

}  // namespace store_detail
}  // namespace eng
