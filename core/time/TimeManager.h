#pragma once
// The game's clocks: the play clock, the per-scene clock and the one-second
// tick in game time, and the current date and time from the web time
// service, from which the seconds spent away since the last run follow.
#include <cstdint>
#include <optional>
#include <string>

#include "core/data/ScenePortalSO.h"
#include "core/time/WebDateTime.h"
#include "engine/runtime/Runtime.h"

class TimeManager : public eng::Component {
 public:
  static inline eng::Handle<TimeManager> Instance;
  static constexpr const char* kWebTimePath = "/api/timezone/Asia/Jakarta";
  // The host new managers ask (the app's --web-time-host, else the one in
  // content/game.json); an authored _serverURL wins over it. Empty: no web
  // time is asked for, so no offline seconds are counted.
  static inline std::string webTimeHost;
  static std::string UrlForHost(const std::string& host);

  float _timeElapsed = 0;
  float _timeElapsedOnScene = 0;
  float _secondTime = 0;
  bool _isPaused = false;
  std::string _serverURL;
  std::optional<WebDateTime> _currentTime;
  std::optional<WebDateTime> _playerQuitTime;
  std::optional<WebDateTime> _playerFirstGameTime;
  int loadOnlineTimePassed = 0;
  float setSaveInterval = 5;
  float countingSaveInterval = 5;

  eng::Event<> OnTimeChange;
  eng::Event<> OnGetTimeElasedOnScene;
  eng::Event<> OnConnectedToInternet;
  eng::Event<> OnDisconnectedToInternet;
  // Raised once when the launch computation of the offline seconds has
  // finished, with its result (0 when nothing was stored or no web time came).
  eng::Event<int> OnLaunchTimeResolved;

  float TimeElapsed() const { return _timeElapsed; }
  float TimeElapsedOnScene() const { return _timeElapsedOnScene; }
  float GetTimeElapsedInSecondFLOAT() const { return _secondTime; }
  int GetTimeElapsedInSecondINT() const { return eng::Mathf::RoundToInt(_secondTime); }
  bool IsPaused() const { return _isPaused; }
  void SetIsPaused(bool paused) { _isPaused = paused; }
  const std::optional<WebDateTime>& CurrentTime() const { return _currentTime; }
  const std::optional<WebDateTime>& PlayerQuitTime() const { return _playerQuitTime; }
  const std::optional<WebDateTime>& PlayerFirstGameTime() const { return _playerFirstGameTime; }
  int GetOnlineTimePassed() const { return loadOnlineTimePassed; }
  // True once the launch computation has finished: GetOnlineTimePassed is final.
  bool GetIsLaunchTimeResolved() const { return launchResolved_; }

  // Runs for editor bindings.
  void SavePassedData();
  void LoadPassedData();
  void LoadOnlineTimePassed();
  void SaveFirstGameTime();
  void LoadFirstGameTime();
  void DeleteData();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<TimeManager>& f);

  // Offline seconds come from outside (a stored text and a web reply): a
  // clock set back gives 0, an absurd gap the int's top.
  static int ClampOfflineSeconds(std::int64_t seconds);

 private:
  eng::Routine RequestWebTime();
  eng::Routine StoreRoutine();
  eng::Routine LaunchRoutine();
  eng::Routine LoadPassedRoutine();
  eng::Routine SaveFirstGameTimeRoutine();
  void OnSceneChanged(const ScenePortalSO* destination);
  // The stored "time" preference, when it holds a readable date and time.
  std::optional<WebDateTime> ReadStoredTime(const char* key);

  bool launchResolved_ = false;
  eng::Subscription sceneSub_ = 0;
};
