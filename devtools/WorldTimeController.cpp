/*
 * Polls a web time service and keeps the newest usable answer in worldTime, against which the
 * daily reward is then checked. Start fixes the request address and launches an endless loop that
 * spawns one independent request a second. Each request parses its reply, replaces worldTime on
 * success only, and ends in FetchEvent either way.
 */
#include "devtools/WorldTimeController.h"

#include "devtools/Currency.h"
#include "engine/net/HttpClient.h"
#include "engine/net/JsonReply.h"

namespace {

// A missing field, or one of another kind such as the text "7", reads as 0 and does not fail the
// reply.
int IntField(const eng::Json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string TextField(const eng::Json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The override wins over the configuration file. A file that cannot be read is logged and, like
// one without a text baseurl, gives an empty string.
std::string WorldTimeController::baseurl() {
  if (!baseUrlOverride.empty()) return baseUrlOverride;
  try {
    eng::Json cfg = eng::Content::ReadJson(eng::Content::Path("config/login_reward.json"));
    if (cfg.contains("baseurl") && cfg["baseurl"].is_string()) return cfg["baseurl"].get<std::string>();
  } catch (const eng::ContentError& e) {
    eng::Log::Error(e.what());
  }
  return {};
}

std::string WorldTimeController::RequestUrl() { return baseurl() + pathurl + queryParam + zone; }

bool WorldTimeController::ReadReply(const std::string& body, WorldTime& out) {
  eng::JsonResult parsed = eng::ParseJson(body);
  if (!parsed.ok() || !parsed.value.is_object()) return false;
  const eng::Json& j = parsed.value;
  auto it = j.find("dateTime");
  if (it == j.end() || !it->is_string()) return false;
  // Filled apart from out, so a refused reply leaves the caller's value untouched.
  WorldTime t;
  t.year = IntField(j, "year");
  t.month = IntField(j, "month");
  t.day = IntField(j, "day");
  t.hour = IntField(j, "hour");
  t.minute = IntField(j, "minute");
  t.seconds = IntField(j, "seconds");
  t.dateTime = it->get<std::string>();
  t.date = TextField(j, "date");
  t.time = TextField(j, "time");
  t.timeZone = TextField(j, "timeZone");
  t.dayOfWeek = TextField(j, "dayOfWeek");
  out = std::move(t);
  return true;
}

void WorldTimeController::Awake() {
  if (instance && instance.get() != this) {
    eng::Destroy(this);  // the component only; its object stays
    return;
  }
  instance.Reset(this);
}

void WorldTimeController::OnDestroy() {
  // A duplicate destroyed by Awake also ends here; the check keeps it from clearing the handle to
  // the surviving controller.
  if (instance.get() == this) instance.Reset(nullptr);
}

void WorldTimeController::Start() {
  // Must be set before the loop starts, so that its requests do not read the configuration file
  // again.
  url_ = RequestUrl();
  StartCoroutine(RepeatingWorldTimeFetch());
  Currency::LoadData();
}

eng::Routine WorldTimeController::RepeatingWorldTimeFetch() {
  // One new request a second, whether or not the earlier ones answered.
  for (;;) {
    // Started and not awaited, so a slow answer cannot delay the next request. With a five second
    // limit and one request a second, about five can be open at once.
    StartCoroutine(GetWorldTime());
    co_await eng::WaitForSeconds{1.0f};
  }
}

eng::Routine WorldTimeController::GetWorldTime() {
  eng::HttpOptions options;
  options.timeoutSeconds = kRequestTimeoutSeconds;
  options.maxBodyBytes = 64 * 1024;
  // url_ is empty only before Start has run, since RequestUrl always contains at least the path
  // and the zone.
  eng::HttpRequest request = eng::HttpClient::Of(world()).Get(url_.empty() ? RequestUrl() : url_, options);
  co_await request.Wait();
  const eng::HttpResponse& response = request.response();
  WorldTime reply;
  if (response.ok() && ReadReply(response.body, reply)) {
    worldTime = std::move(reply);
  } else {
    eng::Log::Warning("Login reward: web time request failed: " +
                      (response.ok() ? std::string("malformed reply") : response.errorText));
  }
  // Reached after a failure too; the check then runs with worldTime as the last good answer left
  // it.
  FetchEvent();
}

void WorldTimeController::FetchEvent() {
  if (Currency::CheckDailyRewards()) Currency::ClaimDailyRewards();
}

eng::Routine WorldTimeController::UpdateTime() {
  dateTimeNow = worldTime.dateTimeNow();
  co_await GetWorldTime();
}

DateTime WorldTimeController::GetDateTimeNow() {
  dateTimeNow = worldTime.dateTimeNow();
  return dateTimeNow.AddSeconds(eng::Time::realtimeAsDouble());
}

DateTime WorldTimeController::GetDateTimeSinceStartUp() const {
  return dateTimeNow.AddSeconds(eng::Time::realtimeAsDouble());
}

bool WorldTimeController::IsPastTime(const std::string& time) { return GetDateTimeNow() > DateTime::Parse(time); }

std::string WorldTimeController::SetTime(int seconds) { return GetDateTimeNow().AddSeconds(seconds).ToString(); }
