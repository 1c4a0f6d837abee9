#pragma once
// The login-reward prototype's clock: it asks its web time service once a
// second and claims the daily reward whenever the answer has reached the
// next reward time. Requests overlap; each answer is handled on arrival.
#include <string>

#include "devtools/DateTime.h"
#include "engine/runtime/Runtime.h"

// The service's answer. Only dateTime is used.
struct WorldTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, seconds = 0;
  std::string dateTime, date, time, timeZone, dayOfWeek;
  // dateTime read leniently; the minimum date when it does not parse.
  DateTime dateTimeNow() const { return DateTime::Parse(dateTime); }
};

class WorldTimeController : public eng::Component {
 public:
  static inline eng::Handle<WorldTimeController> instance;
  // The service's base address (ending in "/api") comes from
  // content/config/login_reward.json; tests point it at 127.0.0.1.
  static inline std::string baseUrlOverride;
  static constexpr const char* pathurl = "/Time/current/zone";
  static constexpr const char* queryParam = "?timezone=";
  static constexpr const char* zone = "Asia/Jakarta";
  // A request that has not answered by then counts as failed.
  static constexpr float kRequestTimeoutSeconds = 5.0f;

  WorldTime worldTime;
  DateTime dateTimeNow;

  static std::string baseurl();
  static std::string RequestUrl();
  // The reply read into a WorldTime; false for anything that is not an
  // object with a text dateTime (such a reply counts as a failed request).
  static bool ReadReply(const std::string& body, WorldTime& out);

  eng::Routine GetWorldTime();
  eng::Routine RepeatingWorldTimeFetch();
  void FetchEvent();
  eng::Routine UpdateTime();
  DateTime GetDateTimeNow();
  DateTime GetDateTimeSinceStartUp() const;
  DateTime GetCurrentWorldTime() const { return worldTime.dateTimeNow(); }
  bool IsPastTime(const std::string& time);
  std::string SetTime(int seconds);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<WorldTimeController>&) {}

 private:
  // Read from the configuration once, on the first frame: the poll asks
  // every second.
  std::string url_;
};
