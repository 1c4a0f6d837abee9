#pragma once
// Reading JSON from outside (web replies). Nothing here throws: malformed
// text, a missing member or a member of another type is reported as an
// error or an empty value, never as an exception reaching game code.
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "engine/runtime/Content.h"

namespace eng {

struct JsonResult {
  Json value;         // null unless ok
  std::string error;  // empty when ok
  bool ok() const { return error.empty(); }
};

JsonResult ParseJson(std::string_view text);
// A failed request, or a body that is not JSON, is an error result.
JsonResult ParseJsonReply(const HttpResponse& response);

// A member of an object, only when it exists and has exactly that kind:
// std::string, bool, long long (whole numbers that fit) or double (any number).
template <class T>
std::optional<T> JsonMember(const Json& object, std::string_view key);

template <>
std::optional<std::string> JsonMember<std::string>(const Json& object, std::string_view key);
template <>
std::optional<bool> JsonMember<bool>(const Json& object, std::string_view key);
template <>
std::optional<long long> JsonMember<long long>(const Json& object, std::string_view key);
template <>
std::optional<double> JsonMember<double>(const Json& object, std::string_view key);

}  // namespace eng
