#pragma once
// Small helpers for the load-time checks of authored assets: each failure
// names the file, the asset and the field.
#include <string>

#include "core/data/GameEnums.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedString.h"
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

// A localized name must be set and, once string tables are loaded, name a
// table that exists (its entries are checked in every locale when read).
inline void RequireLocalized(eng::LoadContext& ctx, const eng::LocalizedString& text, const char* field) {
  Require(ctx, !text.IsEmpty(), field, "a localized name is needed");
  eng::World* world = ctx.world ? ctx.world : eng::World::TryCurrent();
  eng::Localization* loc = world ? world->FindService<eng::Localization>() : nullptr;
  if (loc) Require(ctx, loc->HasTable(text.table), field, "no locale table '" + text.table + "'");
}

}  // namespace asset_checks
