/*
 * Checks the step from reply text to typed values: ParseJson reports bad text as an error result,
 * JsonMember gives an empty optional unless the member has the right kind, and ParseJsonReply
 * passes on a request's failure.
 */
#include <gtest/gtest.h>

#include "engine/net/JsonReply.h"

using namespace eng;

namespace {

TEST(JsonReply, MalformedTextIsAnErrorNeverAThrow) {
  // Nesting this deep would exhaust the stack of a parser that recurses once per bracket without a
  // limit.
  const std::string deep(200000, '[');
  const char* bad[] = {"", "   ", "{", "[1, 2", "{\"a\": }", "<html>", "nul", "{\"a\": 1} trailing", "\"\xff\xfe\""};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    JsonResult r;
    EXPECT_NO_THROW(r = ParseJson(text));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.value.is_null());
  }
  JsonResult r;
  EXPECT_NO_THROW(r = ParseJson(deep));
  EXPECT_FALSE(r.ok());
}

TEST(JsonReply, MembersOnlyWhenPresentAndOfTheirKind) {
  // The value of "big" is 2^64 - 1, above the largest long long, so reading it as one must give
  // nothing instead of wrapping to -1.
  JsonResult r = ParseJson(R"({"datetime":"2024-05-01T10:00:00+07:00","year":2024,"big":18446744073709551615,
                                "ratio":0.5,"on":true,"nothing":null})");
  ASSERT_TRUE(r.ok()) << r.error;
  const Json& j = r.value;
  EXPECT_EQ(JsonMember<std::string>(j, "datetime"), "2024-05-01T10:00:00+07:00");
  EXPECT_EQ(JsonMember<long long>(j, "year"), 2024);
  // A whole number may be read as a double, but 0.5 may not be read as a long long, since that
  // would drop the fraction.
  EXPECT_EQ(JsonMember<double>(j, "year"), 2024.0);
  EXPECT_EQ(JsonMember<double>(j, "ratio"), 0.5);
  EXPECT_EQ(JsonMember<bool>(j, "on"), true);

  EXPECT_FALSE(JsonMember<std::string>(j, "year"));
  EXPECT_FALSE(JsonMember<std::string>(j, "nothing"));
  EXPECT_FALSE(JsonMember<std::string>(j, "missing"));
  EXPECT_FALSE(JsonMember<long long>(j, "ratio"));
  EXPECT_FALSE(JsonMember<long long>(j, "big"));
  EXPECT_FALSE(JsonMember<bool>(j, "year"));
  EXPECT_FALSE(JsonMember<std::string>(Json::array({1, 2}), "datetime"));
  EXPECT_FALSE(JsonMember<std::string>(Json("text"), "datetime"));
}

TEST(JsonReply, FailedRequestIsAnErrorResult) {
  // The body is valid JSON on purpose: the result must be an error because of the request, not the
  // text.
  HttpResponse failed{HttpError::Status, 500, "{\"datetime\":\"x\"}", "HTTP status 500"};
  JsonResult r = ParseJsonReply(failed);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, "HTTP status 500");

  HttpResponse fine{HttpError::None, 200, "{\"datetime\":\"x\"}", ""};
  EXPECT_TRUE(ParseJsonReply(fine).ok());
}

}  // namespace
