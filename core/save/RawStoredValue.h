#pragma once
// A stored cell copied as it is, whatever its type and even when it can no
// longer be decoded: how an unreadable area is kept aside before its owner
// overwrites it.
#include <optional>
#include <string>

#include "engine/store/SaveStore.h"

struct RawStoredValue {
  eng::StoredValue cell;
};

template <>
struct eng::StoreCodec<RawStoredValue> {
  // The store checks the stored type tag against this name; CopyRaw sets it
  // to the tag of the key being copied just before reading.
  static inline std::string expectedType;
  static std::string TypeName() { return expectedType; }
  static StoredValue Encode(const RawStoredValue& v) { return v.cell; }
  static RawStoredValue Decode(const StoredValue& v, const DecodeContext&) { return RawStoredValue{v}; }
};

// Copies the value under `from` to `to` byte for byte. False when `from`
// holds nothing.
inline bool CopyRawStoredValue(eng::SaveStore& store, const std::string& from, const std::string& to) {
  std::string type = store.TypeOf(from);
  if (type.empty()) return false;
  eng::StoreCodec<RawStoredValue>::expectedType = type;
  RawStoredValue raw = store.Load<RawStoredValue>(from);
  store.Save(to, raw);
  return true;
}
