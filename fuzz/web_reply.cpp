// The web time service's reply: any body must parse to a time or to
// "no time", never crash or throw.
#include <string>

#include "core/time/WebDateTime.h"
#include "engine/net/JsonReply.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!fuzz::SeedDir().empty()) {
    fuzz::WriteSeed("reply",
                    R"({"abbreviation":"WIB","datetime":"2024-05-01T12:34:56.123456+07:00",)"
                    R"("day_of_week":3,"timezone":"Asia/Jakarta","unixtime":1714541696,"utc_offset":"+07:00"})");
    fuzz::WriteSeed("reply_no_fraction", R"({"datetime":"2026-12-27T23:59:59+07:00"})");
    fuzz::WriteSeed("reply_wrong_kind", R"({"datetime":1714541696})");
    fuzz::WriteSeed("reply_error_page", "<html><body>502 Bad Gateway</body></html>");
    std::exit(0);
  }
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  fuzz::MustNotThrow([&] {
    eng::HttpResponse response;
    response.status = 200;
    response.body = body;
    eng::JsonResult reply = eng::ParseJsonReply(response);
    std::optional<WebDateTime> received;
    if (reply.ok())
      if (auto text = eng::JsonMember<std::string>(reply.value, "datetime")) received = WebDateTime::Parse(*text);
    // The text on its own too, as the stored "time" preference is read.
    std::optional<WebDateTime> stored = WebDateTime::Parse(body);
    for (const auto& t : {received, stored}) {
      if (!t) continue;
      // What is accepted prints back as it came and counts seconds from any other time.
      auto again = WebDateTime::Parse(t->ToString());
      if (!again || !(*again == *t)) fuzz::Escaped("a parsed time does not read back the same");
      (void)WholeSecondsBetween(*t, WebDateTime{});
      (void)WholeSecondsBetween(WebDateTime{}, *t);
    }
  });
  return 0;
}
