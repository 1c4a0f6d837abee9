#pragma once
// What an actor says: the text, an optional audio clip and a free meta text.
#include <string>

#include "engine/runtime/Fields.h"

namespace eng {

struct Statement {
  std::string text;
  std::string audio;  // clip key; empty for none
  std::string meta;

  Statement() = default;
  explicit Statement(std::string t, std::string a = {}, std::string m = {})
      : text(std::move(t)), audio(std::move(a)), meta(std::move(m)) {}

  static void Reflect(FieldList<Statement>& f) {
    f.Field("text", &Statement::text).Field("audio", &Statement::audio).Field("meta", &Statement::meta);
  }
};

}  // namespace eng
