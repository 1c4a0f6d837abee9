/*
 * Reads a text key from content JSON, where null gives an empty key and other non-strings fail.
 */
#include "core/data/LocalizedText.h"

std::string LocalizedText::Get() const { return key; }

void eng::FieldCodec<LocalizedText>::Read(const Json& j, LocalizedText& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) ctx.Fail("expected a localized text key");
  out.key = j.get<std::string>();
}
