/*
 * Fires a scene event after a random number of time service ticks. Ticks add up until they reach
 * the drawn interval, then DoEvent checks player level and quest, draws the next interval and
 * raises the event. Scene calls and the delayed start enter DoEvent directly and leave the tick
 * count as it is.
 */
#include "quests/TimeIntervalEvent.h"

#include "core/time/TimeManager.h"
#include "player/PlayerProgressionManager.h"
#include "quests/QuestClass.h"

void TimeIntervalEvent::Reflect(eng::FieldList<TimeIntervalEvent>& f) {
  f.Field("questCompletedRequirement", &TimeIntervalEvent::questCompletedRequirement)
      .Field("playerLevelRequirement", &TimeIntervalEvent::playerLevelRequirement)
      .Field("runOnStart", &TimeIntervalEvent::runOnStart)
      .Field("runIntervalRandomRange", &TimeIntervalEvent::runIntervalRandomRange)
      .Field("OnTimePassed", &TimeIntervalEvent::OnTimePassed)
      .Callable("DoEvent", &TimeIntervalEvent::DoEvent)
      .Callable("CallNow", &TimeIntervalEvent::CallNow)
      .Callable("ResetTimeElapsed", &TimeIntervalEvent::ResetTimeElapsed)
      .Callable("RandomizeTimeInterval", &TimeIntervalEvent::RandomizeTimeInterval);
}

void TimeIntervalEvent::Start() {
  // Drawn before subscribing: the interval starts at 0, which the first tick would already reach.
  RandomizeTimeInterval();
  timeManager = TimeManager::Instance.get();
  if (TimeManager* t = timeManager.get()) {
    t->OnTimeChange.Subscribe([this] { OnTick(); }, this);
    subscribed_ = true;
  }
  StartCoroutine(RunOnStartSoon());
}

void TimeIntervalEvent::OnDestroy() {
  if (!subscribed_) return;
  if (TimeManager* t = timeManager.get()) t->OnTimeChange.UnsubscribeOwner(this);
}

eng::Routine TimeIntervalEvent::RunOnStartSoon() {
  co_await eng::WaitForSeconds{2.0f};
  if (runOnStart) DoEvent();
}

void TimeIntervalEvent::OnTick() {
  timeElapsed += 1;
  // The count moves in whole steps, so an interval of 41.5 is reached on tick 42.
  if (runIntervalInSeconds <= timeElapsed) {
    timeElapsed = 0;
    DoEvent();
  }
}

void TimeIntervalEvent::RandomizeTimeInterval() {
  runIntervalInSeconds = eng::Random::Range(runIntervalRandomRange.x, runIntervalRandomRange.y);
}

void TimeIntervalEvent::DoEvent() {
  PlayerProgressionManager* player = PlayerProgressionManager::instance.get();
  // A refusal here or at the quest check keeps the drawn interval, and the next try comes after
  // that same length again.
  if (!player || !player->CheckIfLevelReached(playerLevelRequirement)) return;
  if (!QuestClass::IsQuestAlreadyCompleted(questCompletedRequirement.get())) return;
  // The new interval is in place before listeners run, so one that calls CallNow works from the
  // new value.
  RandomizeTimeInterval();
  OnTimePassed.Invoke();
}
