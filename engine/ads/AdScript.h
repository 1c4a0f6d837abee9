#pragma once
// What the stand-in ad services do next, per ad unit (or placement) id. Each
// load or show takes the next queued step for its id; with none queued it
// takes the defaults (load succeeds, the ad is watched to its reward).
#include <deque>
#include <map>
#include <string>

namespace eng {

enum class ShowOutcome {
  RewardThenClose,     // watched to the end: reward (if rewarded), then closed
  CloseWithoutReward,  // closed early: skipped, no reward
  FailToShow,          // never opens: the show fails with an error
};

struct ScriptedLoad {
  bool succeed = true;
  int errorCode = 3;
  std::string message = "No fill";
};

struct ScriptedShow {
  ShowOutcome outcome = ShowOutcome::RewardThenClose;
  bool click = false;  // the player taps the ad while it shows
  std::string message = "The ad could not be shown";
};

class AdScript {
 public:
  void QueueLoad(const std::string& id, ScriptedLoad step) { loads_[id].push_back(std::move(step)); }
  void QueueLoadFailure(const std::string& id, int code, std::string message) {
    QueueLoad(id, {false, code, std::move(message)});
  }
  void QueueShow(const std::string& id, ScriptedShow step) { shows_[id].push_back(std::move(step)); }
  void QueueShow(const std::string& id, ShowOutcome outcome) { QueueShow(id, ScriptedShow{outcome}); }

  ScriptedLoad& defaultLoad() { return defaultLoad_; }
  ScriptedShow& defaultShow() { return defaultShow_; }

  ScriptedLoad NextLoad(const std::string& id) { return Pop(loads_, id, defaultLoad_); }
  ScriptedShow NextShow(const std::string& id) { return Pop(shows_, id, defaultShow_); }

  void Clear() {
    loads_.clear();
    shows_.clear();
  }

 private:
  template <class T>
  static T Pop(std::map<std::string, std::deque<T>>& queues, const std::string& id, const T& fallback) {
    auto it = queues.find(id);
    if (it == queues.end() || it->second.empty()) return fallback;
    T step = std::move(it->second.front());
    it->second.pop_front();
    return step;
  }

  std::map<std::string, std::deque<ScriptedLoad>> loads_;
  std::map<std::string, std::deque<ScriptedShow>> shows_;
  ScriptedLoad defaultLoad_;
  ScriptedShow defaultShow_;
};

}  // namespace eng
