// The save manager: load order, save-all order, the auto-save switch, the
// throttle windows, failed areas kept aside, claims, and writing what
// changed on quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

#include "core/AppLifecycle.h"
#include "core/CoreTypes.h"
#include "core/notifications/NotificationManager.h"
#include "core/save/ClaimSave.h"
#include "core/save/RawStoredValue.h"
#include "core/save/SaveEvent.h"
#include "core/save/SaveKeys.h"
#include "core/save/SaveManager.h"
#include "engine/i18n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiRegistration.h"
#include "tests/core/SaveStandIns.h"
#include "tests/core/TempContent.h"
#include "tests/engine/store/Unwritable.h"

using namespace eng;

namespace {

// A quarter second is exact in binary, so adding up frames brings no rounding drift: the 3 second
// window is exactly 12 frames and the 2.5 second one exactly 10.
constexpr float kDt = 0.25f;

std::filesystem::path FreshDir() {
  static int n = 0;
  // The process id separates test processes running at the same time, and the counter separates
  // calls within one process.
  auto dir = std::filesystem::temp_directory_path() /
             ("dino_save_test_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
  // A folder left by an earlier process that had the same id would otherwise hand its old save.db
  // to a test that expects a fresh store.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// One run of the game against a save file.
struct Session {
  World world;
  LoadRecorder rec;
  // These three point at components the world owns. `ranch` stays null when the session is built
  // without the ranch managers, so only sessions with them may touch it.
  CoreAreas* core = nullptr;
  RanchAreas* ranch = nullptr;
  SaveManager* save = nullptr;

  // Opens the store and builds the owners before the manager. Nothing is loaded yet: loading
  // happens in the first Step, which leaves tests room to subscribe to events or arm a failing
  // owner in between.
  Session(const std::filesystem::path& file, bool withRanch = true, bool autoSave = true) {
    world.Service<SaveStore>().Open(file);
    GameObject* owners = world.CreateGameObject("owners");
    core = owners->AddComponent<CoreAreas>();
    core->rec = &rec;
    if (withRanch) {
      ranch = owners->AddComponent<RanchAreas>();
      ranch->rec = &rec;
    }
    save = world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    save->enableAutoSave = autoSave;
  }
  SaveStore& store() { return world.Service<SaveStore>(); }
  void Step(int frames = 1) { world.RunFrames(frames, kDt); }
  // Seconds of game time, in frames of kDt.
  void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
};

struct SaveManagerTest : ::testing::Test {
  // Must stay above `file`, which is built from it, because members are initialised in the order
  // they are declared.
  std::filesystem::path dir = FreshDir();
  std::filesystem::path file = dir / "save.db";
  // Outlives the sessions inside a test and collects the lines of all of them, so tests clear it
  // before counting or before checking that a line is absent.
  LogCapture log;
  // Runs after the test body, when its sessions are already gone and no longer hold the save file
  // open.
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Writes a complete save through a first session.
  void WriteFullSave() {
    // Local to this function, so the store is closed again before the calling test opens the same
    // file.
    Session s(file);
    // The load has to come first: on a fresh store it still hands values to most owners, and the
    // ones set below would be overwritten.
    s.Step();
    s.core->items = {{{}, "egg", 2, 0}, {{}, "meat", 5, 1}};
    DinoStatus d;
    d.dinoID = "raptor";
    // The pen further down lists this same id, so the saved dino and the saved pen refer to each
    // other.
    d.dinoOwnID = "ABCDEFGHIJ";
    d.level = 4;
    s.core->dinos = {d};
    s.core->dex = {{"raptor", true}};
    // The numbers differ from field to field, so two fields swapped on the way to disk or back
    // would show up in the recorded call "player 3 2 7 8 9 10 skins 1".
    s.core->player = {"Budi", 3, 2, 7, 8, 9, 10, {{{}, "lasso_gold", true, true, 1, 0}}};
    s.core->currency = {250, 12, 3, 4};
    s.core->expedition = {5, 6, {{"raptor", 5, 6}}};
    s.core->progress = {7, 70, 700};
    s.core->hunger = {55, 90};
    s.core->energy = {9, 30};
    s.core->claims = {{"bp1", true}};
    s.core->quests = {{{"q1", true, false, false, 1, 3}, {"q2"}}, {{"q1", true, false, false, 1, 3}}};
    s.core->achievements = {1, 2, 3, 4, 5, 6, {{"raptor", 1, 2, 3, 4}}, {{"egg", 9}}, {{"a1"}}, {{"a1"}}};
    s.core->codes = {{"WELCOME", true}};
    s.core->locale = "en";
    s.ranch->farms = {{"farm0", true, "farm_basic", "", 1, 2, 3}};
    s.ranch->shelters = {{"pen0", true, "pen_wood", {"ABCDEFGHIJ"}, 1.5f, 20}};
    s.save->Save(false);
    s.Step();
  }
};

TEST_F(SaveManagerTest, FreshStoreKeepsEditorValuesAndSkipsTheKeyedOwners) {
  Session s(file);
  bool completed = false;
  // Subscribing between construction and the first Step is early enough, since the load runs
  // inside that Step.
  s.save->OnLoadCompleted.Subscribe([&] { completed = true; });
  s.Step();
  // Inventory, owned dinos, dex and locale are never handed anything; the
  // player name becomes empty; every other owner gets its own values back.
  EXPECT_EQ(s.rec.calls, (std::vector<std::string>{"name ''", "player 1 2 30 40 50 60 skins 0", "currency 100 5 0 0",
                                                   "expedition 0 0", "progress 1 0 100", "hunger 80 100",
                                                   "energy 20 20", "battlepass 0", "quests 0 0", "farms 0",
                                                   "shelters 0", "achievements 0 0 lists 0", "codes 0"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "GA ADA"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "LOADED"));
  EXPECT_TRUE(completed);
}

TEST_F(SaveManagerTest, EveryAreaComesBackInTheFixedLoadOrder) {
  WriteFullSave();
  // The first session started on an empty store and logged its missing-key warnings; without this
  // the last check of the test would find them.
  log.Clear();
  Session s(file);
  s.Step();
  // An ASSERT, because the lines below index into the loaded lists and would read past their end
  // if an area had not arrived.
  ASSERT_EQ(s.rec.calls,
            (std::vector<std::string>{"inventory 2", "dinos 1", "dex 1", "name 'Budi'", "player 3 2 7 8 9 10 skins 1",
                                      "currency 250 12 3 4", "expedition 5 6", "progress 7 70 700", "hunger 55 90",
                                      "energy 9 30", "battlepass 1", "quests 2 1", "farms 1", "shelters 1",
                                      "achievements 1 2 lists 1", "codes 1", "locale en"}));
  // Records come back field by field.
  EXPECT_EQ(s.core->dinos[0].dinoOwnID, "ABCDEFGHIJ");
  EXPECT_EQ(s.core->dinos[0].level, 4);
  EXPECT_FALSE(s.core->dinos[0].data);  // re-linked later by its owner
  EXPECT_EQ(s.core->items[1].itemID, "meat");
  EXPECT_EQ(s.core->items[1].slotIndex, 1);
  EXPECT_EQ(s.ranch->shelters[0].activeDinoIDs, std::vector<std::string>{"ABCDEFGHIJ"});
  EXPECT_EQ(s.core->quests.allQuest[0].targetProgress, 3);
  EXPECT_EQ(s.core->achievements.specificItemStatuses[0].collectedAmount, 9);
  EXPECT_FALSE(log.Contains("GA ADA"));
}

TEST_F(SaveManagerTest, AnUnreadableAreaWarnsLaterAreasLoadAndItsValueIsKeptAsideBeforeTheNextWrite) {
  WriteFullSave();
  {
    // Damage the owned-dino list in place and store the inventory as the wrong type.
    SaveStore store(file);
    // This value carries the right type name but bytes that don't decode, while the inventory
    // below gets a readable value of the wrong type. The two fail in different ways and must be
    // handled alike.
    StoredValue garbage{StoreCodec<std::vector<DinoStatus>>::TypeName(), StoredValue::Column::Blob, 0, 0,
                        std::string("\xc1\xc1 not a list", 12)};
    store.Save(SaveKeys::kPlayerDinos, RawStoredValue{garbage});
    store.Save(SaveKeys::kInventory, 42);
    // Pushes both values to disk before the session opens the file through its own store.
    store.Flush();
  }
  Session s(file);
  s.core->failCurrencyLoad = true;  // an owner failing inside its own load counts the same
  s.Step();
  // Only inventory, dinos and currency are missing. The others arrive in the usual order, so a
  // failure does not stop the areas behind it.
  ASSERT_EQ(s.rec.calls,
            (std::vector<std::string>{"dex 1", "name 'Budi'", "player 3 2 7 8 9 10 skins 1", "expedition 5 6",
                                      "progress 7 70 700", "hunger 55 90", "energy 9 30", "battlepass 1", "quests 2 1",
                                      "farms 1", "shelters 1", "achievements 1 2 lists 1", "codes 1", "locale en"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LOAD Inventory FAILED"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LOAD Player Dino FAILED"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LOAD Currency FAILED: currency owner refused"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "LOADED"));
  EXPECT_TRUE(s.save->LoadFailed(SaveAreaId::PlayerDino));

  // The owner's next save would replace the damaged list: it is kept first.
  s.core->dinos = {};
  s.save->SavePlayerDino(false);
  const std::string backup = SaveKeys::BackupKeyOf(SaveKeys::kPlayerDinos);
  EXPECT_EQ(s.store().TypeOf(backup), StoreCodec<std::vector<DinoStatus>>::TypeName());
  // The copy fails to decode just like the original, which shows that the stored bytes were copied
  // as they were rather than a default being written in their place.
  EXPECT_THROW(s.store().Load<std::vector<DinoStatus>>(backup), SaveStoreError);
  EXPECT_TRUE(s.store().Load<std::vector<DinoStatus>>(SaveKeys::kPlayerDinos).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as '" + backup + "'"));
  s.save->SaveInventory(false);
  EXPECT_EQ(s.store().Load<int>(SaveKeys::BackupKeyOf(SaveKeys::kInventory)), 42);
  // A later write does not replace the kept value with a good one.
  s.core->dinos = {DinoStatus{}};
  // Lets the 3 second window of the first dino save run out; inside it the next save would only be
  // queued and the check below would prove nothing.
  s.Run(3.5f);
  s.save->SavePlayerDino(false);
  // The save just made wrote a readable list of one dino. Had the backup been refreshed along with
  // it, this load would succeed instead of throwing.
  EXPECT_THROW(s.store().Load<std::vector<DinoStatus>>(backup), SaveStoreError);
  // Areas that loaded fine keep no copy.
  s.save->SaveCurrency(false);
  // The stored gold itself was readable here. A refusal by the owner is enough for the area's keys
  // to be kept aside.
  EXPECT_TRUE(s.store().KeyExists(SaveKeys::BackupKeyOf(SaveKeys::kGold)));  // its owner failed
  s.save->SaveExpeditionProgress(false);
  EXPECT_FALSE(s.store().KeyExists(SaveKeys::BackupKeyOf(SaveKeys::kAllDinoKilled)));
}

TEST_F(SaveManagerTest, SaveAllRaisesOnSaveAllFirstThenWritesInItsOrder) {
  Session s(file);
  s.Step();
  bool nothingWrittenYet = false;
  int raised = 0;
  // The callback runs in the middle of Save and looks at the store at that moment. On a fresh
  // store both keys are absent until the first write, so finding them absent means the event came
  // first.
  s.save->OnSaveAll.Subscribe([&] {
    ++raised;
    nothingWrittenYet = !s.store().KeyExists(SaveKeys::kInventory) && !s.store().KeyExists(SaveKeys::kGold);
  });
  log.Clear();
  s.save->Save(false);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(nothingWrittenYet);
  std::vector<std::string> order;
  // `rfind` with position 0 is a starts-with test. It also lets the closing "SAVED" line through,
  // which is why that line ends the expected list.
  for (const auto& l : log.lines())
    if (l.text.rfind("SAVE", 0) == 0) order.push_back(l.text);
  EXPECT_EQ(order, (std::vector<std::string>{"SAVE Inventory", "SAVE Player Dino", "SAVE Player Data", "SAVE Currency",
                                             "SAVE Expedition Progress", "SAVE Player Progress", "SAVE Energy",
                                             "SAVE Battle Pass", "SAVE Quest", "SAVE Achievement", "SAVE FARMS",
                                             "SAVE SHELTER", "SAVE DINO DEX", "SAVED"}));
  // Locale, redeem codes and hunger are written too but have no line in the order above, so their
  // keys are looked up instead.
  for (const char* key : {SaveKeys::kLocale, SaveKeys::kRedeemCodes, SaveKeys::kCurrentHunger, SaveKeys::kMaxHunger})
    EXPECT_TRUE(s.store().KeyExists(key)) << key;
  // A silent save-all raises nothing.
  s.Run(3.5f);
  s.save->Save(true);
  EXPECT_EQ(raised, 1);
}

TEST_F(SaveManagerTest, ThrottledAreasWriteAtTheFirstChangeAndOnceMoreWithTheLatestValueAtTheWindowEnd) {
  // One throttled area per row. `set` gives the area a list of n entries and `stored` reads the
  // length back, so the length tells which of the three values reached the store.
  struct Row {
    const char* message;
    float window;
    void (SaveManager::*save)(bool);
    std::function<void(CoreAreas&, int)> set;
    std::function<int(SaveStore&)> stored;
  };
  // The quest window is half a second shorter than the other three, so the timing below is worked
  // out from `window` and not fixed.
  const Row rows[] = {
      {"SAVE Inventory", 3.0f, &SaveManager::SaveInventory,
       [](CoreAreas& c, int n) { c.items.assign(n, ItemDataStatus{}); },
       [](SaveStore& st) { return int(st.Load<std::vector<ItemDataStatus>>(SaveKeys::kInventory).size()); }},
      {"SAVE Player Dino", 3.0f, &SaveManager::SavePlayerDino,
       [](CoreAreas& c, int n) { c.dinos.assign(n, DinoStatus{}); },
       [](SaveStore& st) { return int(st.Load<std::vector<DinoStatus>>(SaveKeys::kPlayerDinos).size()); }},
      {"SAVE Quest", 2.5f, &SaveManager::SaveQuest,
       [](CoreAreas& c, int n) { c.quests.allQuest.assign(n, QuestStatus{}); },
       [](SaveStore& st) { return int(st.Load<std::vector<QuestStatus>>(SaveKeys::kAllQuest).size()); }},
      {"SAVE Achievement", 3.0f, &SaveManager::SaveAchievement,
       [](CoreAreas& c, int n) { c.achievements.allStatus.assign(n, AchievementStatus{}); },
       [](SaveStore& st) {
         return int(st.Load<std::vector<AchievementStatus>>(SaveKeys::kAllAchievementStatus).size());
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    // A new session per row starts with its windows closed, whatever the row before left running.
    Session s(file);
    s.Step();
    log.Clear();
    // Value 1 is written at once and opens the window. Values 2 and 3 arrive inside it and share a
    // single later write, so 2 never gets a write of its own.
    r.set(*s.core, 1);
    (s.save->*r.save)(true);
    r.set(*s.core, 2);
    (s.save->*r.save)(true);
    s.Step(2);
    r.set(*s.core, 3);
    (s.save->*r.save)(true);
    EXPECT_EQ(log.Count(r.message), 1);
    EXPECT_EQ(r.stored(s.store()), 1);
    // With the two frames already run this stops one frame short of the end: for a 3 s window 2 +
    // 9 = 11 frames, or 2.75 s; for 2.5 s it is 2 + 7 = 9 frames, or 2.25 s.
    s.Run(r.window - 2 * kDt - kDt);  // just before the window ends
    EXPECT_EQ(log.Count(r.message), 1);
    // One frame reaches the end of the window and the second goes past it, so the check does not
    // depend on which of the two does the write.
    s.Step(2);
    EXPECT_EQ(log.Count(r.message), 2);
    EXPECT_EQ(r.stored(s.store()), 3);  // the latest value
    // Longer than a whole window, so a third write would have time to appear if the re-save had
    // left something queued.
    s.Run(r.window + 1);                // the re-save opened a window of its own, with nothing queued
    EXPECT_EQ(log.Count(r.message), 2);
  }
}

TEST_F(SaveManagerTest, SaveAllInsideAQuestWindowOnlyQueuesTheQuestKeys) {
  Session s(file);
  s.Step();
  s.core->quests.allQuest = {QuestStatus{"q1"}};
  s.save->SaveQuest(true);
  s.Run(1.0f);
  s.core->quests.allQuest = {QuestStatus{"q1"}, QuestStatus{"q2"}};
  // The explicit save-all does not break through the window: the store still holds the one-quest
  // list right after it, and the longer list waits its turn.
  s.save->Save(false);
  EXPECT_EQ(s.store().Load<std::vector<QuestStatus>>(SaveKeys::kAllQuest).size(), 1u);
  // Together with the 1 s above this makes 2.75 s, one frame past the end of the window.
  s.Run(1.5f + kDt);  // the window opened 2.5 s before
  EXPECT_EQ(s.store().Load<std::vector<QuestStatus>>(SaveKeys::kAllQuest).size(), 2u);
}

TEST_F(SaveManagerTest, AutoSaveSwitchOffSkipsAutomaticSavesButNotSaveAllNorTheThreeUnflaggedAreas) {
  Session s(file, true, /*autoSave=*/false);
  s.Step();
  // The thirteen areas whose save method takes the automatic flag. Called with true, each has to
  // respect the switch and write nothing.
  for (auto save :
       {&SaveManager::SaveInventory, &SaveManager::SavePlayerDino, &SaveManager::SaveDinoDexStatus,
        &SaveManager::SavePlayerData, &SaveManager::SaveCurrency, &SaveManager::SaveExpeditionProgress,
        &SaveManager::SavePlayerProgress, &SaveManager::SavePlayerEnergy, &SaveManager::SaveBattlePassManager,
        &SaveManager::SaveQuest, &SaveManager::SaveFarms, &SaveManager::SaveShelters, &SaveManager::SaveAchievement})
    (s.save->*save)(true);
  s.Step();
  EXPECT_FALSE(s.save->flagInventorySaving);  // no throttle state touched either
  // One key stands for each area here, since an area that was skipped has written none of its
  // keys.
  for (const char* key :
       {SaveKeys::kInventory, SaveKeys::kPlayerDinos, SaveKeys::kDinoDex, SaveKeys::kPlayerName, SaveKeys::kGold,
        SaveKeys::kAllDinoKilled, SaveKeys::kPlayerLevel, SaveKeys::kCurrentEnergy, SaveKeys::kBattlePassClaim,
        SaveKeys::kAllQuest, SaveKeys::kFarms, SaveKeys::kShelters, SaveKeys::kDinoBuyTotal})
    EXPECT_FALSE(s.store().KeyExists(key)) << key;

  // These three methods take no flag, so they have no way to tell an automatic save from a
  // requested one and write even with the switch off.
  s.save->SaveLocale();
  s.save->SaveRedeemCodeStatus();
  s.save->SavePlayerHunger();
  for (const char* key : {SaveKeys::kLocale, SaveKeys::kRedeemCodes, SaveKeys::kCurrentHunger})
    EXPECT_TRUE(s.store().KeyExists(key)) << key;

  // Every area must be written right away here, which also shows that the skipped calls above
  // opened no window that would now hold a write back.
  s.save->Save(false);
  for (const char* key : {SaveKeys::kInventory, SaveKeys::kPlayerDinos, SaveKeys::kDinoDex, SaveKeys::kPlayerName,
                          SaveKeys::kGold, SaveKeys::kAllDinoKilled, SaveKeys::kPlayerLevel, SaveKeys::kCurrentEnergy,
                          SaveKeys::kBattlePassClaim, SaveKeys::kAllQuest, SaveKeys::kFarms, SaveKeys::kShelters,
                          SaveKeys::kDinoBuyTotal, SaveKeys::kActiveAchievementStatus})
    EXPECT_TRUE(s.store().KeyExists(key)) << key;
}

TEST_F(SaveManagerTest, WithoutFarmAndPenManagersTheirStepsWarnAndWriteNothing) {
  // Leaves `s.ranch` null and the world without farm and pen managers, as in a scene that has
  // none.
  Session s(file, /*withRanch=*/false);
  s.Step();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "CANNOT LOAD FARMS, BECASUE THERE IS NO FARM MANAGER"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "CANNOT LOAD SHELTER, THERE IS NO SHELTER MANAGER"));
  // With no manager there is no list to take. Writing an empty one instead would replace farms
  // stored by an earlier run.
  s.save->SaveFarms(true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "WAH BEARTI GA BISA SAVE DARI SCENE LAIN"));
  s.save->SaveShelters(true);
  EXPECT_FALSE(s.store().KeyExists(SaveKeys::kFarms));
  EXPECT_FALSE(s.store().KeyExists(SaveKeys::kShelters));
}

TEST_F(SaveManagerTest, QuittingOrGoingToTheBackgroundWritesQueuedAreasAtOnceAndFlushes) {
  for (bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "quit" : "background");
    // The second pass needs an empty store again. The session of the first pass has already been
    // destroyed at the end of its loop body.
    std::filesystem::remove(file);
    Session s(file);
    s.Step();
    s.core->items = {ItemDataStatus{}};
    // Written at once with one item, which opens the window that the next call then falls into.
    s.save->SaveInventory(true);
    s.core->items = {ItemDataStatus{}, ItemDataStatus{}};
    s.save->SaveInventory(true);  // queued behind the window
    s.core->quests.allQuest = {QuestStatus{"q"}};
    s.save->SaveQuest(true);  // written, nothing queued
    log.Clear();
    if (quit)
      AppLifecycle::OnApplicationQuit.Invoke();
    else
      AppLifecycle::OnApplicationPause.Invoke(true);
    EXPECT_EQ(log.Count("SAVE Inventory"), 1);
    // The quest window is open as well, but its value is already stored. An open window alone is
    // no reason to write.
    EXPECT_EQ(log.Count("SAVE Quest"), 0);
    // Already on disk, as another connection sees it.
    SaveStore other(file);
    // Two items is the queued value; one would mean that only the first write had reached the
    // file.
    EXPECT_EQ(other.Load<std::vector<ItemDataStatus>>(SaveKeys::kInventory).size(), 2u);
    // The open window then ends without writing the same value again.
    s.Run(3.5f);
    EXPECT_EQ(log.Count("SAVE Inventory"), 1);
  }
}

TEST_F(SaveManagerTest, QuittingWritesOnlyTheAreasThatChangedSinceTheirLastWrite) {
  Session s(file, true, /*autoSave=*/false);
  s.Step();
  log.Clear();
  s.core->currency.gold = 508;
  // The switch stops the write but the change is remembered, which is what lets the quit below
  // store 508 gold.
  s.save->SaveCurrency(true);  // skipped by the switch
  s.core->player.lassoLevel = 3;
  // A write clears the area's mark, so Player Data must not show up again on quit.
  s.save->SavePlayerData(false);  // written at once
  s.ranch->shelters = {ShelterStatus{}};
  s.save->MarkChanged(SaveAreaId::Shelter);  // changed without asking for a save
  s.Step();
  log.Clear();
  AppLifecycle::OnApplicationQuit.Invoke();
  // The trailing space keeps the "SAVED" line out of the count. Two area lines are left, Currency
  // and Shelter.
  EXPECT_EQ(log.Count("SAVE "), 2);
  EXPECT_EQ(log.Count("SAVE Currency"), 1);
  EXPECT_EQ(log.Count("SAVE SHELTER"), 1);
  SaveStore other(file);
  EXPECT_EQ(other.Load<int>(SaveKeys::kGold), 508);
  EXPECT_EQ(other.Load<std::vector<ShelterStatus>>(SaveKeys::kShelters).size(), 1u);
  log.Clear();
  // The quit wrote both areas and cleared their marks, so a second event right behind it finds
  // nothing to do.
  AppLifecycle::OnApplicationPause.Invoke(true);  // nothing changed since
  EXPECT_EQ(log.Count("SAVE "), 0);
}

// Inside a claim every save asked for is written at once, past the switch
// and an open window, opening no window of its own; the marks named by the
// claim are written when the outermost claim closes.
TEST_F(SaveManagerTest, AClaimWritesWhatItAsksForAtOnceWhateverTheSwitchAndTheWindows) {
  Session s(file);
  s.Step();
  // Has to come before the switch is turned off, or this save would be skipped and no window would
  // be open for the claim to get past.
  s.save->SaveInventory(true);  // opens the bag's window
  s.save->enableAutoSave = false;
  log.Clear();
  {
    // Naming an area marks it for writing at the close, without any save call for it inside the
    // claim.
    ClaimSave outer({SaveAreaId::BattlePass});
    {
      // Nested and naming no area, to show that closing an inner claim does not yet write what the
      // outer one named.
      ClaimSave inner;
      s.core->items = {ItemDataStatus{}, ItemDataStatus{}};
      s.save->SaveInventory(true);
      s.core->quests.allQuest = {QuestStatus{"q"}};
      s.save->SaveQuest(true);
      s.core->currency.gold = 508;
      s.save->SaveCurrency(true);
      // Read while the claim is still open: the inventory got past its own open window and the
      // switch, and was not put off until the close.
      EXPECT_EQ(s.store().Load<std::vector<ItemDataStatus>>(SaveKeys::kInventory).size(), 2u);
      EXPECT_EQ(s.store().Load<int>(SaveKeys::kGold), 508);
    }
    EXPECT_FALSE(s.save->flagQuestSaving);
    // The inner claim has closed and the outer one has not, so the marked area is still waiting.
    EXPECT_EQ(log.Count("SAVE Battle Pass"), 0);
  }
  EXPECT_EQ(log.Count("SAVE Battle Pass"), 1);
  // Inventory, Quest and Currency from the calls inside, plus Battle Pass from the close.
  EXPECT_EQ(log.Count("SAVE "), 4);
  s.Run(3.5f);  // the bag's window ends with nothing queued
  AppLifecycle::OnApplicationQuit.Invoke();
  // The count has not moved, so the claim left neither a queued write nor a changed mark behind.
  EXPECT_EQ(log.Count("SAVE "), 4);
}

TEST_F(SaveManagerTest, PerSceneKeysRoundTripAndAnUnreadableOneFallsBackKeptAside) {
  Session s(file);
  s.Step();
  // A scene that was never saved gives an empty list, not an error.
  EXPECT_TRUE(s.save->LoadBonesObject("Hutan Scene").empty());
  s.save->SaveBonesObject("Hutan Scene", {true, false, true});
  // The key is "bonesIn" followed by the scene name as it stands, space included. The test relies
  // on this further down when it writes "bonesInCave" by hand.
  EXPECT_TRUE(log.Contains("SAVE BOnes: bonesInHutan Scene"));
  EXPECT_EQ(s.save->LoadBonesObject("Hutan Scene"), (std::vector<bool>{true, false, true}));

  std::vector<InteractableToSave> fallback{{"chest1", false}};
  // With no stored list the caller's own list comes back. Once something has been saved, the
  // fallback is ignored.
  EXPECT_EQ(s.save->LoadGameObjects("village", fallback)[0].idInteractable, "chest1");
  s.save->SaveGameObjects("village", {{"chest1", true}, {"chest2", false}});
  auto loaded = s.save->LoadGameObjects("village", fallback);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_TRUE(loaded[0].statusClaimed);

  s.store().Save("bonesInCave", 7);  // not a list
  // Unreadable and missing look the same to the caller; the difference is the copy kept under the
  // backup key.
  EXPECT_TRUE(s.save->LoadBonesObject("Cave").empty());
  EXPECT_EQ(s.store().Load<int>(SaveKeys::BackupKeyOf("bonesInCave")), 7);
}

TEST_F(SaveManagerTest, ASecondCopyDestroysItselfAndSaveEventRelaysSaveAll) {
  Session s(file);
  GameObject* copy = s.world.CreateGameObject("SaveManager (2)");
  copy->AddComponent<SaveManager>();
  // No frame has run since the copy was added, so the first manager keeps its place and the copy
  // is gone at once, before it could load or save anything.
  EXPECT_EQ(SaveManager::Instance.get(), s.save);
  EXPECT_FALSE(copy->IsAlive());

  struct Counter : Component {
    int n = 0;
    void Count() { ++n; }
  };
  auto* counter = s.world.CreateGameObject("counter")->AddComponent<Counter>();
  auto* relay = s.world.CreateGameObject("relay")->AddComponent<SaveEvent>();
  relay->OnSaveAllCalled.AddListener([counter] { counter->Count(); });
  s.Step();
  s.save->Save(false);
  s.Run(3.5f);
  s.save->Save(true);
  // Only the first save-all counts. The silent one does not raise OnSaveAll, so the relay has
  // nothing to pass on.
  EXPECT_EQ(counter->n, 1);
  // A relay that stayed subscribed would leave the event calling into a destroyed component on the
  // next save-all.
  s.world.Destroy(relay->gameObject());
  s.Step();
  EXPECT_EQ(s.save->OnSaveAll.ListenerCount(), 0);
}

// One unreadable key of an area takes the owner's value and is kept aside on
// its own; the area's other keys load, so its next save loses none of them.
TEST_F(SaveManagerTest, AnUnreadableKeyFailsOnlyItselfAndTheAreasOtherKeysSurviveTheNextSave) {
  WriteFullSave();
  {
    SaveStore store(file);
    // The type name says int but the text is not a number, so the failure comes from reading the
    // value and not from a type mismatch.
    StoredValue garbage{"int", StoredValue::Column::Text, 0, 0, "lots"};
    store.Save(SaveKeys::kGold, RawStoredValue{garbage});
    store.Flush();
  }
  {
    Session s(file);
    s.Step();
    // Gold falls back to the owner's 100, while 12, 3 and 4 are the saved values of the other
    // three keys.
    EXPECT_NE(std::find(s.rec.calls.begin(), s.rec.calls.end(), "currency 100 12 3 4"), s.rec.calls.end());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LOAD Currency FAILED"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, SaveKeys::kGold));
    // The area counts as failed even though its owner was handed values, because one of its keys
    // had to be replaced.
    EXPECT_TRUE(s.save->LoadFailed(SaveAreaId::Currency));
    EXPECT_FALSE(s.save->LoadFailed(SaveAreaId::PlayerData));

    s.save->SaveCurrency(false);
    const std::string backup = SaveKeys::BackupKeyOf(SaveKeys::kGold);
    EXPECT_EQ(s.store().TypeOf(backup), "int");
    EXPECT_THROW(s.store().Load<int>(backup), SaveStoreError);
    // Diamond loaded well, so no copy is made of it: keeping aside works key by key, not for the
    // whole area.
    EXPECT_FALSE(s.store().KeyExists(SaveKeys::BackupKeyOf(SaveKeys::kDiamond)));
    EXPECT_EQ(s.store().Load<int>(SaveKeys::kDiamond), 12);
    s.Step();
  }
  Session again(file);
  again.Step();
  // The same numbers as before, but now 100 is a readable stored value, and the other three have
  // survived a save made after the failure.
  EXPECT_NE(std::find(again.rec.calls.begin(), again.rec.calls.end(), "currency 100 12 3 4"), again.rec.calls.end());
}

// A number that is not finite, stored alone or in one record of a list,
// costs only itself: the pens and farms stay unlocked with their dinos, and
// the hunger keeps the owner's value; each is a warning naming the key.
TEST_F(SaveManagerTest, ANumberThatIsNotFiniteCostsOnlyItselfAndTheAreaLoads) {
  WriteFullSave();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  {
    SaveStore store(file);
    store.Save(SaveKeys::kCurrentHunger, nan);  // kept as NULL
    store.Save(SaveKeys::kMaxHunger, std::numeric_limits<float>::infinity());
    // The second pen is sound and sits behind the damaged one, to show that the rest of the list
    // is still read.
    store.Save(SaveKeys::kShelters, std::vector<ShelterStatus>{{"pen0", true, "pen_wood", {"ABCDEFGHIJ"}, 1.5f, nan},
                                                               {"pen1", true, "pen_wood", {"KLMNOPQRST"}, 2, 30}});
    store.Save(SaveKeys::kFarms, std::vector<FarmStatus>{{"farm0", true, "farm_basic", "UVWXYZ", nan, 2, 3}});
    store.Flush();
  }
  Session s(file);
  s.Step();
  // The full save held 55 and 90. Both were replaced by numbers that are not finite, so both owner
  // defaults, 80 and 100, stay.
  EXPECT_NE(std::find(s.rec.calls.begin(), s.rec.calls.end(), "hunger 80 100"), s.rec.calls.end());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("save key '") + SaveKeys::kCurrentHunger + "' holds nan"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("save key '") + SaveKeys::kMaxHunger + "' holds inf"));
  ASSERT_EQ(s.ranch->shelters.size(), 2u);
  const ShelterStatus& pen = s.ranch->shelters[0];
  EXPECT_TRUE(pen.isUnlocked);
  EXPECT_EQ(pen.skinShelterID, "pen_wood");
  EXPECT_EQ(pen.activeDinoIDs, std::vector<std::string>{"ABCDEFGHIJ"});
  EXPECT_FLOAT_EQ(pen.currentGoldProductionRate, 1.5f);
  // A bad number inside a record becomes 0, unlike one stored under its own key, which takes the
  // owner's value.
  EXPECT_FLOAT_EQ(pen.amountProduced, 0.0f);
  EXPECT_FLOAT_EQ(s.ranch->shelters[1].amountProduced, 30.0f);
  // For a list the key alone would not be enough to find the damage, so the warning also gives the
  // record index and the field.
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           std::string("Save key '") + SaveKeys::kShelters + "', field [0].amountProduced: nan"));
  ASSERT_EQ(s.ranch->farms.size(), 1u);
  EXPECT_EQ(s.ranch->farms[0].activeDinoID, "UVWXYZ");
  EXPECT_FLOAT_EQ(s.ranch->farms[0].currentSingleProductionSpeedRate, 0.0f);
  EXPECT_EQ(s.ranch->farms[0].amountProduced, 3);
  // Unlike an unreadable key, a number that is not finite does not mark its area as failed.
  for (SaveAreaId area : {SaveAreaId::Shelter, SaveAreaId::Farm, SaveAreaId::PlayerHunger})
    EXPECT_FALSE(s.save->LoadFailed(area));
}

// A save that can't be written at launch (a full disk, a read-only folder):
// the game reads it anyway, keeps this run's writes in memory, and tells the
// player once.
TEST_F(SaveManagerTest, ASaveThatCantBeWrittenStillLoadsKeepsWritesInMemoryAndToastsOnce) {
  WriteFullSave();
  // The toast template names its components by type, and those types must be registered before it
  // can be built.
  RegisterUiTypes();
  RegisterCoreTypes();
  TempContent content;
  content.Write("templates/ui/toast_warning.json", R"({"name": "Toast", "components": [{"type": "RectTransform"},
    {"type": "UINotification", "textNotification": {"ref": "text"}, "showDuration": 1}],
    "children": [{"id": "text", "name": "Text", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]})");
  {
    // Held in an optional so that the limit can be lifted with reset() while the session opened
    // under it lives on.
    std::optional<store_test::NoFileGrowth> fullDisk(std::in_place);
    Session s(file);  // the store opens here
    // Writing would work again from here on, yet the store stays in memory for the whole run, as
    // the last check of the test shows.
    fullDisk.reset();
    s.world.Service<Localization>().AddTable("en", SaveManager::kCannotSaveTable,
                                             {{SaveManager::kCannotSaveKey, "Progress can't be saved"}});
    auto* toasts = s.world.CreateGameObject("Notifications")->AddComponent<NotificationManager>();
    toasts->notificationWarningTemplate = {"ui/toast_warning"};
    int shown = 0;
    toasts->OnWarningCalledSFX.AddListener([&] { ++shown; });
    s.Step(2);
    // The saved values are read in full; only writing is affected.
    EXPECT_NE(std::find(s.rec.calls.begin(), s.rec.calls.end(), "currency 250 12 3 4"), s.rec.calls.end());
    std::vector<std::string> texts;
    for (UINotification* n : s.world.FindObjectsOfType<UINotification>())
      if (Label* l = n->textNotification.get()) texts.push_back(l->text);
    EXPECT_EQ(texts, std::vector<std::string>{"Progress can't be saved"});

    s.core->currency.gold = 999;
    s.save->SaveCurrency(false);
    s.Step();
    EXPECT_EQ(s.store().Load<int>(SaveKeys::kGold), 999);  // kept in memory
    // A scene change would be a natural moment to warn again, and the count below must still be 1
    // after it.
    s.world.Service<SceneManager>().sceneLoaded.Invoke("Parvo Scene");
    s.Run(3.0f);
    EXPECT_EQ(shown, 1);
  }
  Session again(file);
  again.Step();
  // Gold is back at 250, so the 999 never reached the file and the old save is unharmed.
  EXPECT_NE(std::find(again.rec.calls.begin(), again.rec.calls.end(), "currency 250 12 3 4"), again.rec.calls.end());
}

}  // namespace
