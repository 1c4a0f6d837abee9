// Toasts: two queues, one toast of each at a time, duplicates dropped.
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/notifications/NotificationManager.h"
#include "engine/i18n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiRegistration.h"
#include "tests/core/TempContent.h"

using namespace eng;

namespace {

// Checks how the toast manager queues, shows and drops texts, in a world stepped by hand in frames
// of 0.25 s. The fixture writes both toast templates, registers a translation, creates the manager
// and runs one frame; a test then adds texts, steps, and reads the labels on screen through
// Shown(). Adding a text shows nothing by itself, so an expectation about the screen needs a step
// before it. With showDuration 1 in this template, a toast is gone well within the 1.5 s the first
// test waits.
const char* kToast = R"({"name": "Toast", "components": [{"type": "RectTransform"},
  {"type": "UINotification", "textNotification": {"ref": "text"}, "showDuration": 1}],
  "children": [{"id": "text", "name": "Text", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]})";

struct Toasts : ::testing::Test {
  TempContent content;
  World world;
  NotificationManager* toasts = nullptr;
  int messageSounds = 0;

  void SetUp() override {
    RegisterUiTypes();
    RegisterCoreTypes();
    content.Write("templates/ui/toast_message.json", kToast);
    content.Write("templates/ui/toast_warning.json", kToast);
    world.Service<Localization>().AddTable("en", "UI", {{"need_quest", "Finish the quest first"}});
    toasts = world.CreateGameObject("Notifications")->AddComponent<NotificationManager>();
    toasts->notificationMessageTemplate = {"ui/toast_message"};
    toasts->notificationWarningTemplate = {"ui/toast_warning"};
    toasts->warningCompleteMission = LocalizedString("UI", "need_quest");
    toasts->OnMessageCalledSFX.AddListener([this] { ++messageSounds; });
    // The manager's first frame passes here, so a test starts with a running manager. The news
    // source test relies on it: a source added later is not picked up by this one.
    world.Step(0.25f);
  }
  // The texts of the toasts on screen now, in creation order.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (UINotification* n : world.FindObjectsOfType<UINotification>())
      if (Label* l = n->textNotification.get()) out.push_back(l->text);
    return out;
  }
};

TEST_F(Toasts, IdenticalWarningsInOneFrameShowOneToast) {
  toasts->MisssionIncompleteYet();
  toasts->MisssionIncompleteYet();
  toasts->MisssionIncompleteYet();
  EXPECT_TRUE(Shown().empty());  // shown at the end of the frame
  world.Step(0.25f);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Finish the quest first"});
  EXPECT_TRUE(toasts->warningQueues.empty());
  // Six frames, longer than the 1 s a toast stays. Had the two repeats been kept, a second toast
  // would be up at this point.
  world.RunFor(1.5f, 0.25f);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(toasts->isQueueWarningProcessing);
}

TEST_F(Toasts, AMessageAndAWarningShowTogether) {
  toasts->AddMessageToQueue("Hi");
  toasts->AddWarningToQueue("Careful");
  world.Step(0.25f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Hi", "Careful"}));
  // Only the message raises this sound event; the warning leaves the count alone.
  EXPECT_EQ(messageSounds, 1);
}

TEST_F(Toasts, QueuedTextsFollowOneAnotherAndTheShownTextMayComeAgain) {
  QuestDataSO quest;
  quest.questName = LocalizedString("UI", "need_quest");
  toasts->QuestClass_OnQuestTaken(&quest);
  world.Step(0.25f);
  toasts->AddMessageToQueue("New Quest: Finish the quest first");  // equal to the one shown: queued again
  toasts->QuestClass_OnQuestCompleted(&quest);
  toasts->QuestClass_OnQuestCompleted(&quest);  // equal to a pending one: dropped
  world.Step(0.25f);
  EXPECT_EQ(Shown(), std::vector<std::string>{"New Quest: Finish the quest first"});
  // Waiting are the repeated New Quest text and one Quest Completed. The toast on screen has left
  // the queue and is not counted.
  EXPECT_EQ(toasts->messageQueues.size(), 2u);
  std::vector<std::string> seen;
  // Twenty frames are 5 s, enough for the 1 s toasts still to come. A text is noted only when it
  // differs from the last one noted, so the two equal New Quest toasts make one entry in seen.
  for (int i = 0; i < 20; ++i) {
    world.Step(0.25f);
    for (auto& s : Shown())
      if (seen.empty() || seen.back() != s) seen.push_back(s);
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"New Quest: Finish the quest first", "Quest Completed: Finish the quest first"}));
  // Shows what seen can't: three toasts came up, New Quest twice and Quest Completed once.
  EXPECT_EQ(messageSounds, 3);
  EXPECT_FALSE(toasts->isQueueProcessing);
}

TEST_F(Toasts, NewsSourcesSubscribeOnTheFirstFrameAndLeaveWithTheManager) {
  eng::Event<const AchievementDataSO*> completed;
  // A source is a pair of functions: the first subscribes a manager, the second removes it again.
  // The listener holds a Handle and asks it for a live manager at each event, while the plain
  // address serves as the owner key for UnsubscribeOwner. Both functions refer to the local event,
  // so the entry must leave the static list before this test returns.
  NotificationManager::newsSources.push_back({[&](NotificationManager& m) {
                                                Handle<NotificationManager> h(&m);
                                                completed.Subscribe(
                                                    [h](const AchievementDataSO* a) {
                                                      if (NotificationManager* live = h.get())
                                                        live->AchievementClass_OnAchievementCompleted(a);
                                                    },
                                                    &m);
                                              },
                                              [&](NotificationManager& m) { completed.UnsubscribeOwner(&m); }});
  auto* second = world.CreateGameObject("Notifications 2")->AddComponent<NotificationManager>();
  second->notificationMessageTemplate = {"ui/toast_message"};
  EXPECT_EQ(NotificationManager::instance.get(), second);  // the newest copy takes over
  world.Step(0.25f);
  AchievementDataSO a;
  a.achievementNames = LocalizedString("UI", "need_quest");
  completed.Invoke(&a);
  world.Step(0.25f);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Achievement Completed: Finish the quest first"});
  world.Destroy(second->gameObject());
  world.Step(0.25f);
  // Zero also shows that the fixture's manager, whose first frame came before the source was
  // added, did not subscribe.
  EXPECT_EQ(completed.ListenerCount(), 0);
  NotificationManager::newsSources.pop_back();  // keep the sources the game registered
}

}  // namespace
