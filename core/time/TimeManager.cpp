/*
 * Measures play time and the seconds spent away, using a web clock instead of the device's. Every
 * routine that needs the time awaits RequestWebTime and then reads the shared _currentTime. At
 * start LaunchRoutine compares it with the time stored in PlayerPrefs; after that Update stores a
 * fresh time at each save interval, which becomes the reference for the next launch.
 */
#include "core/time/TimeManager.h"

#include <limits>

#include "core/save/SaveKeys.h"
#include "core/scenes/SceneHandlerManager.h"
#include "core/time/GetInternetConnection.h"
#include "engine/net/HttpClient.h"
#include "engine/net/JsonReply.h"
#include "engine/store/PlayerPrefs.h"

void TimeManager::Reflect(eng::FieldList<TimeManager>& f) {
  f.Field("_serverURL", &TimeManager::_serverURL)
      .Field("setSaveInterval", &TimeManager::setSaveInterval)
      .Field("countingSaveInterval", &TimeManager::countingSaveInterval)
      .Callable("SavePassedData", &TimeManager::SavePassedData)
      .Callable("LoadPassedData", &TimeManager::LoadPassedData)
      .Callable("LoadOnlineTimePassed", &TimeManager::LoadOnlineTimePassed)
      .Callable("SaveFirstGameTime", &TimeManager::SaveFirstGameTime)
      .Callable("LoadFirstGameTime", &TimeManager::LoadFirstGameTime)
      .Callable("DeleteData", &TimeManager::DeleteData);
}

// Trailing slashes are stripped first, so "host", "host/" and "host//" all give the same URL.
std::string TimeManager::UrlForHost(const std::string& host) {
  std::string h = host;
  while (!h.empty() && h.back() == '/') h.pop_back();
  return h + kWebTimePath;
}

// The range is checked before the cast, since a 64-bit difference may not fit an int. -5 becomes
// 0, and 3000000000 becomes 2147483647.
int TimeManager::ClampOfflineSeconds(std::int64_t seconds) {
  if (seconds < 0) return 0;
  if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(seconds);
}

void TimeManager::Awake() {
  if (!eng::ClaimPersistentSingleton(this, Instance)) return;
  // A URL set through the reflected field wins; the host is used only when that field is empty.
  if (_serverURL.empty()) _serverURL = UrlForHost(webTimeHost);
}

void TimeManager::Start() {
  // An instance that does not hold the singleton must not start a second launch routine or
  // subscribe.
  if (Instance.get() != this) return;
  eng::Log::Debug(GetInternetConnection::CheckInternetConnection() ? "Connect With Internet"
                                                                   : "Not Connect With Internet");
  StartCoroutine(LaunchRoutine());
  if (SceneHandlerManager* scenes = SceneHandlerManager::Instance.get())
    sceneSub_ = scenes->OnSceneChanged.Subscribe([this](const ScenePortalSO* d) { OnSceneChanged(d); }, this);
}

void TimeManager::OnDestroy() {
  if (SceneHandlerManager* scenes = SceneHandlerManager::Instance.get()) scenes->OnSceneChanged.UnsubscribeOwner(this);
}

void TimeManager::Update() {
  // A pause also stops the save countdown, not just the play time.
  if (_isPaused) return;
  float dt = eng::Time::deltaTime();
  _timeElapsed += dt;
  _timeElapsedOnScene += dt;
  float now = eng::Time::time();
  // The mark moves to now, not forward by exactly one second. After a tick at 0, frames 0.4 s
  // apart tick at 1.2 and then 2.4.
  if (now - _secondTime > 1.0f) {
    OnTimeChange.Invoke();
    _secondTime = now;
  }
  countingSaveInterval -= dt;
  if (countingSaveInterval < 0) {
    StartCoroutine(StoreRoutine());
    countingSaveInterval = setSaveInterval;
  }
}

void TimeManager::OnSceneChanged(const ScenePortalSO* destination) {
  // Invoked before the reset below, so listeners can still read the time spent in the scene just
  // left.
  if (destination && destination->sceneName == SceneHandlerManager::kHomeSceneName) OnGetTimeElasedOnScene.Invoke();
  _timeElapsedOnScene = 0;
}

// Returns nullopt both for a missing key and for unreadable text; only the latter logs a warning.
std::optional<WebDateTime> TimeManager::ReadStoredTime(const char* key) {
  eng::PlayerPrefs& prefs = world().Service<eng::PlayerPrefs>();
  if (!prefs.HasKey(key)) return std::nullopt;
  std::string text = prefs.GetString(key);
  auto parsed = WebDateTime::Parse(text);
  if (!parsed) eng::Log::Warning(std::string("Stored '") + key + "' is not a date and time: '" + text + "'");
  return parsed;
}

eng::Routine TimeManager::RequestWebTime() {
  eng::HttpRequest request = eng::HttpClient::Of(world()).Get(_serverURL);
  co_await request.Wait();
  eng::JsonResult reply = eng::ParseJsonReply(request.response());
  std::optional<WebDateTime> received;
  if (reply.ok())
    if (auto text = eng::JsonMember<std::string>(reply.value, "datetime")) received = WebDateTime::Parse(*text);
  // A failed request leaves _currentTime as it was, so callers may see a value from an earlier
  // success.
  if (received) {
    _currentTime = received;
    OnConnectedToInternet.Invoke();
  } else {
    OnDisconnectedToInternet.Invoke();
  }
}

eng::Routine TimeManager::StoreRoutine() {
  co_await RequestWebTime();
  if (!_currentTime) co_return;
  _playerQuitTime = _currentTime;
  eng::PlayerPrefs& prefs = world().Service<eng::PlayerPrefs>();
  prefs.SetString(PrefKeys::kTime, _currentTime->ToString());
  prefs.Save();
}

eng::Routine TimeManager::LaunchRoutine() {
  // A stored time that can't be read counts as none: no offline seconds.
  std::optional<WebDateTime> stored = ReadStoredTime(PrefKeys::kTime);
  if (stored) {
    co_await RequestWebTime();
    if (_currentTime) {
      _playerQuitTime = stored;
      // Stored 10:00:00 and web time 10:05:30 give 330 seconds.
      loadOnlineTimePassed = ClampOfflineSeconds(WholeSecondsBetween(*stored, *_currentTime));
    }
  }
  // The event fires once per instance, even without a stored time or a connection, so listeners
  // are not left waiting. A later LoadOnlineTimePassed updates the value without repeating it.
  if (!launchResolved_) {
    launchResolved_ = true;
    OnLaunchTimeResolved.Invoke(loadOnlineTimePassed);
  }
  // Comes last because it overwrites the stored time that the difference was measured from.
  if (stored) StartCoroutine(StoreRoutine());
}

void TimeManager::SavePassedData() { StartCoroutine(StoreRoutine()); }

void TimeManager::LoadPassedData() { StartCoroutine(LoadPassedRoutine()); }

// Only logs the difference and sets _playerQuitTime; loadOnlineTimePassed is untouched.
eng::Routine TimeManager::LoadPassedRoutine() {
  std::optional<WebDateTime> stored = ReadStoredTime(PrefKeys::kTime);
  if (!stored) co_return;
  co_await RequestWebTime();
  _playerQuitTime = stored;
  if (_currentTime)
    eng::Log::Debug("Passed Time " + std::to_string(ClampOfflineSeconds(WholeSecondsBetween(*stored, *_currentTime))));
}

void TimeManager::LoadOnlineTimePassed() { StartCoroutine(LaunchRoutine()); }

void TimeManager::SaveFirstGameTime() {
  // An existing key is kept, so the first time is not overwritten by later calls.
  if (world().Service<eng::PlayerPrefs>().HasKey(PrefKeys::kFirstGameTime)) return;
  StartCoroutine(SaveFirstGameTimeRoutine());
}

eng::Routine TimeManager::SaveFirstGameTimeRoutine() {
  co_await RequestWebTime();
  if (!_currentTime) co_return;  // nothing to store without a web time
  _playerFirstGameTime = _currentTime;
  eng::PlayerPrefs& prefs = world().Service<eng::PlayerPrefs>();
  prefs.SetString(PrefKeys::kFirstGameTime, _currentTime->ToString());
  prefs.Save();
  eng::Log::Debug("Save First Game Time");
}

void TimeManager::LoadFirstGameTime() {
  // A missing or unreadable value keeps the one already in memory.
  if (auto t = ReadStoredTime(PrefKeys::kFirstGameTime)) _playerFirstGameTime = t;
  eng::Log::Debug("Load First Game Time");
}

// Clears the stored keys only; times already held in members stay. With the first-time key gone,
// SaveFirstGameTime can write again.
void TimeManager::DeleteData() {
  eng::Log::Debug("Delete Data");
  eng::PlayerPrefs& prefs = world().Service<eng::PlayerPrefs>();
  prefs.DeleteKey(PrefKeys::kTime);
  prefs.DeleteKey(PrefKeys::kFirstGameTime);
}
