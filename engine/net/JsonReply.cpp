/*
 * Turns JSON text into a value and reads typed members from it, reporting trouble through return
 * values. Malformed text gives a null value with an error text, a failed request passes its own
 * error on unparsed, and a missing or wrongly typed member gives nullopt.
 */
#include "engine/net/JsonReply.h"

#include <exception>
#include <limits>

namespace eng {

JsonResult ParseJson(std::string_view text) {
  JsonResult r;
  try {
    r.value = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    r.value = nullptr;
    r.error = std::string("malformed JSON: ") + e.what();
  } catch (const std::exception& e) {
    r.value = nullptr;
    r.error = std::string("unreadable JSON: ") + e.what();
  }
  return r;
}

JsonResult ParseJsonReply(const HttpResponse& response) {
  if (!response.ok()) {
    JsonResult r;
    // The fallback text ensures that a failed request never yields an empty error.
    r.error = response.errorText.empty() ? std::string("request failed") : response.errorText;
    return r;
  }
  return ParseJson(response.body);
}

namespace {
const Json* Member(const Json& object, std::string_view key) {
  // Looking up a key in an array or a plain value would throw, so those count as having no
  // members.
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}
}  // namespace

template <>
std::optional<std::string> JsonMember<std::string>(const Json& object, std::string_view key) {
  const Json* m = Member(object, key);
  if (!m || !m->is_string()) return std::nullopt;
  return m->get<std::string>();
}

template <>
std::optional<bool> JsonMember<bool>(const Json& object, std::string_view key) {
  const Json* m = Member(object, key);
  if (!m || !m->is_boolean()) return std::nullopt;
  return m->get<bool>();
}

template <>
std::optional<long long> JsonMember<long long>(const Json& object, std::string_view key) {
  const Json* m = Member(object, key);
  if (!m) return std::nullopt;
  // The parser stores non-negative integers as unsigned. Above the signed maximum the cast would
  // not keep the value, so 9223372036854775808 gives nullopt.
  if (m->is_number_unsigned()) {
    auto v = m->get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
    return static_cast<long long>(v);
  }
  // Negative integers end up here. A number written as 3.0 is a float and gives nullopt.
  if (m->is_number_integer()) return m->get<long long>();
  return std::nullopt;
}

template <>
std::optional<double> JsonMember<double>(const Json& object, std::string_view key) {
  const Json* m = Member(object, key);
  // Integers are accepted as well: 3 reads as 3.0.
  if (!m || !m->is_number()) return std::nullopt;
  return m->get<double>();
}

}  // namespace eng
