#pragma once
// One key's change in a commit: its new value, or none for a deletion.
#include <string_view>

#include "engine/store/StoreCodec.h"

namespace eng {

struct StoreChange {
  std::string_view key;
  const StoredValue* value = nullptr;  // null: delete the key
};

}  // namespace eng
