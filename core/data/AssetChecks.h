#pragma once
// Small helpers for the load-time checks of authored assets: each failure
// names the file, the asset and the field.
#include <string>

#include "core/data/GameEnums.h"
#include "engine/runtime/Assets.h"

namespace asset_checks {

inline void Require(eng::LoadContext& ctx, bool ok, const char* field, const std::string& what) {
  if (ok) return;
  ctx.field = field;
  ctx.Fail(what);
}

template <class E>
void RequireEnum(eng::LoadContext& ctx, E value, const char* field) {
  Require(ctx, EnumInRange(value), field, "value " + std::to_string(static_cast<int>(value)) + " is out of range");
}

}  // namespace asset_checks
