/*
 * Keeps the quest records and moves them from untaken to active, completed and claimed. Awake
 * fills the full list, Start subscribes to the item, scene and completion events, and ready quests
 * are taken once saved progress is in. Gameplay facts are matched against the taken, uncompleted
 * records and advance or complete them. A completion goes out through QuestClass and comes back to
 * OnQuestCompleted, which takes the quests it unlocked and then saves. The active list holds plain
 * pointers into the full list, so a record must not be destroyed while it is listed there.
 */
#include "quests/QuestManager.h"

#include <algorithm>
#include <set>

#include "core/save/SaveManager.h"
#include "core/scenes/SceneHandlerManager.h"
#include "player/InventoryManager.h"
#include "quests/QuestDatabase.h"
#include "quests/SavedRecordsReconcile.h"

namespace {

// How the engine prints a definition in its logs.
std::string Printed(const QuestDataSO* q) { return (q ? q->id : std::string("null")) + " (QuestDataSO)"; }

// Both lookups end here when they find nothing, and a null definition is logged as "null", so
// callers only need to test the returned pointer.
void NotHeld(const QuestDataSO* q) { eng::Log::DebugWarning("Quest:" + Printed(q) + " Tidak Ada di Manager"); }

}  // namespace

void SaveQuestArea() {
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveQuest(true);
}

// Used for claims: the reward is granted as soon as the manager returns, so the claimed mark is
// handed over for writing before that.
void WriteQuestAreaNow() {
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveQuestNow(true);
}

void QuestManager::Reflect(eng::FieldList<QuestManager>&) {}

void QuestManager::Awake() {
  // A second manager stops here with its list unfilled; Start makes the same distinction by
  // comparing itself with the instance.
  if (!eng::ClaimPersistentSingleton(this, instance)) return;
  // The shipped list is built from the quest database beside the manager,
  // the way the authoring tool fills it.
  if (allQuest.empty())
    if (QuestDatabase* db = GetComponent<QuestDatabase>()) {
      db->questManager = this;
      // Must run before the daily quests are added, because it empties the full list first. The
      // resulting order is story, side, special event, daily, and the lookups that scan the full
      // list follow it.
      db->InitializeQuestDatabase();
      db->AddEveryDailyQuest();
    }
}

void QuestManager::Start() {
  // A duplicate must not subscribe, or each item change and completion would be handled twice.
  if (instance.get() != this) return;
  if (!sceneHandlerManager) sceneHandlerManager = SceneHandlerManager::Instance.get();
  if (!inventoryManager) inventoryManager = InventoryManager::Instance.get();
  if (InventoryManager* inv = inventoryManager.get())
    inv->OnAnyItemChanged.Subscribe([this] { OnAnyItemChanged(); }, this);
  if (SceneHandlerManager* scenes = sceneHandlerManager.get())
    scenes->OnSceneChanged.Subscribe([this](const ScenePortalSO* to) { OnSceneChanged(to); }, this);
  QuestClass::OnQuestCompleted.Subscribe([this](const QuestDataSO* q) { OnQuestCompleted(q); }, this);
  subscribed_ = true;

  // Saved progress comes first: a quest taken before the load would be
  // taken again, or lost from the active list when the load replaced it.
  SaveManager* save = SaveManager::Instance.get();
  if (save && !save->HasLoaded()) {
    // The callback holds a handle instead of a bare pointer, so it can tell when the manager is
    // gone by the time the load completes.
    eng::Handle<QuestManager> self(this);
    save->OnLoadCompleted.Subscribe(
        [self] {
          QuestManager* m = self.get();
          if (!m) return;
          // One run is enough: unsubscribing here keeps a later load from taking quests through
          // this path again.
          if (SaveManager* s = SaveManager::Instance.get()) s->OnLoadCompleted.UnsubscribeOwner(m);
          m->TakeEveryReadyQuest();
        },
        this);
    return;
  }
  TakeEveryReadyQuest();
}

void QuestManager::OnDestroy() {
  if (SaveManager* save = SaveManager::Instance.get()) save->OnLoadCompleted.UnsubscribeOwner(this);
  if (!subscribed_) return;
  // The handles filled in Start are used again, so the unsubscribing reaches the same objects that
  // were subscribed to.
  if (InventoryManager* inv = inventoryManager.get()) inv->OnAnyItemChanged.UnsubscribeOwner(this);
  if (SceneHandlerManager* scenes = sceneHandlerManager.get()) scenes->OnSceneChanged.UnsubscribeOwner(this);
  QuestClass::OnQuestCompleted.UnsubscribeOwner(this);
}

void QuestManager::TakeEveryReadyQuest() {
  // Loops over a separate list, so taking quests cannot disturb the iteration. Quests with open
  // prerequisites are refused by the take and get another try at the next completion.
  for (QuestStatus* s : GetAllNotTakenQuest()) QuestClass::AutoTakeQuest(s->questData.get());
}

// ---- lookups ------------------------------------------------------------------

QuestStatus* QuestManager::FindRecord(const std::string& questID) const {
  // Records are matched by questID, not by definition pointer, which lets saved records find their
  // place too. The first match wins, and the pointer refers to the record the full list owns.
  for (const auto& s : allQuest)
    if (s->questID == questID) return s.get();
  return nullptr;
}

QuestStatus* QuestManager::GetQuestStatus(const QuestDataSO* questData) const {
  if (questData)
    if (QuestStatus* s = FindRecord(questData->questID)) return s;
  NotHeld(questData);
  return nullptr;
}

QuestStatus* QuestManager::GetActiveQuestStatus(const QuestDataSO* questData) const {
  // A completed quest is still found here until it is claimed, since claiming is what removes it
  // from this list.
  if (questData)
    for (QuestStatus* s : activeQuests)
      if (s->questID == questData->questID) return s;
  NotHeld(questData);
  return nullptr;
}

std::vector<QuestStatus*> QuestManager::GetAllNotTakenQuest() const {
  std::vector<QuestStatus*> out;
  for (const auto& s : allQuest)
    if (!s->isActive) out.push_back(s.get());
  return out;
}

// Narrower than the active list, which also keeps completed quests waiting for their claim: with
// three taken quests, one of them completed, this returns two. The result is a fresh vector, so
// callers may complete or take quests while looping over it.
std::vector<QuestStatus*> QuestManager::GetAllActiveQuest() const {
  std::vector<QuestStatus*> out;
  for (const auto& s : allQuest)
    if (s->isActive && !s->isCompleted) out.push_back(s.get());
  return out;
}

std::vector<QuestStatus*> QuestManager::GetAllQuestInType(QUEST_TYPE type) const {
  std::vector<QuestStatus*> out;
  for (const auto& s : allQuest)
    if (s->questData && s->questData->questType == type) out.push_back(s.get());
  return out;
}

std::vector<QuestStatus*> QuestManager::GetAllQuestInTypeThatReadyToTakeToNotClaimedYet(QUEST_TYPE type) const {
  std::vector<QuestStatus*> out;
  for (QuestStatus* s : activeQuests) {
    if (!s->questData || s->questData->questType != type || !s->isActive || s->isClaimed) continue;
    // The entry's own claimed flag was tested above; this also drops it when another record with
    // the same definition is claimed.
    bool claimedElsewhere = std::any_of(allQuest.begin(), allQuest.end(), [&](const auto& a) {
      return a->questData.get() == s->questData.get() && a->isClaimed;
    });
    if (!claimedElsewhere) out.push_back(s);
  }
  return out;
}

bool QuestManager::IsAnyCompletedQuestNotClaimedYet() const {
  return std::any_of(activeQuests.begin(), activeQuests.end(),
                     [](const QuestStatus* s) { return s->isCompleted && !s->isClaimed; });
}

// Asks only whether the quest is absent from the active list. Prerequisites are not looked at, and
// a claimed quest, having left the list, gives true again.
bool QuestManager::IsAbleToAddQuest(const QuestDataSO* questData) const {
  if (!questData) return false;
  return std::none_of(activeQuests.begin(), activeQuests.end(),
                      [&](const QuestStatus* s) { return s->questID == questData->questID; });
}

bool QuestManager::IsQuestCompleted(const QuestDataSO* questData) const {
  QuestStatus* s = GetQuestStatus(questData);
  return s && s->isCompleted;
}

bool QuestManager::IsQuestActive(const QuestDataSO* questData) const {
  QuestStatus* s = GetQuestStatus(questData);
  if (!s) return false;
  eng::Log::DebugWarning("questStatus: " + questData->id);
  return s->isActive && !s->isCompleted;
}

// ---- taking -------------------------------------------------------------------

void QuestManager::AutoTakeQuest(const QuestDataSO* questData, bool& isQuestTaken) {
  // Cleared first, so each early return below reports that nothing was taken.
  isQuestTaken = false;
  QuestStatus* status = GetQuestStatus(questData);
  // A quest the game no longer holds cannot be taken; the lookup has said so.
  if (!status) return;
  // The question goes through the hub and normally comes back to this manager's IsQuestCompleted
  // for each prerequisite. A quest without prerequisites passes.
  if (!QuestClass::IsQuestAlreadyCompleted(questData->questRequirement)) return;
  status->AutoTakeQuestCauseRequirementCompleted();
  AddQuestTaken(status);
  isQuestTaken = true;
}

void QuestManager::AddQuestTaken(QuestStatus* status) {
  if (!status) return;
  // One entry per quest: a quest taken again (a scene trigger after a claim)
  // comes back to the list once.
  if (std::find(activeQuests.begin(), activeQuests.end(), status) == activeQuests.end())
    activeQuests.push_back(status);
  // The player may already carry what the new quest asks for. Without this recheck its progress
  // would wait for the next change in the bag.
  StartCoroutine(RecheckItemsSoon());
}

eng::Routine QuestManager::RecheckItemsSoon() {
  co_await eng::WaitForEndOfFrame{};
  co_await eng::WaitForSeconds{0.1f};
  // Quests taken together each start their own recheck. Repeating it adds nothing up, because item
  // progress is set from the bag's current count.
  OnAnyItemChanged();
}

// ---- facts ----------------------------------------------------------------------

void QuestManager::OnDinoKilled(const DinoDataSO* dinoData) {
  // One kill counts for every matching quest: a quest for any dino and one for this very dino both
  // advance. A quest taken while the loop runs is not in the list, so this kill does not count for
  // it.
  for (QuestStatus* s : GetAllActiveQuest()) {
    const QuestDataSO* q = s->questData.get();
    if (!q) continue;
    if (q->questKillAnyDino() || (q->questKillSpecificDino() && q->dinoData.get() == dinoData))
      s->IncreaseProgression();
  }
}

void QuestManager::OnDinoCaptured(const DinoDataSO* dinoData) {
  for (QuestStatus* s : GetAllActiveQuest()) {
    const QuestDataSO* q = s->questData.get();
    if (!q) continue;
    if (q->questCaptureAnyDino() || (q->questCaptureSpecificDino() && q->dinoData.get() == dinoData))
      s->IncreaseProgression();
  }
}

void QuestManager::OnDialogStart(const NPCDataSO* npc) {
  // Only the first matching quest in full-list order is moved on.
  for (QuestStatus* s : GetAllActiveQuest())
    if (s->questData && s->questData->questTalk() && s->questData->npcTargetToTalk.get() == npc) {
      QuestClass::ProgressingOnStartDialogQuest(s);
      return;
    }
}

void QuestManager::OnDialogFinished(const NPCDataSO* npc) {
  for (QuestStatus* s : GetAllActiveQuest())
    if (s->questData && s->questData->questTalk() && s->questData->npcTargetToTalk.get() == npc) {
      // Completing can take a follow-up quest for the same NPC. Returning at once keeps this talk
      // from finishing more than one quest.
      QuestClass::CompleteQuest(s);
      return;
    }
}

void QuestManager::OnSceneChanged(const ScenePortalSO* destination) {
  for (QuestStatus* s : GetAllActiveQuest())
    if (s->questData && s->questData->questGoToScene() && s->questData->sceneToGo.get() == destination) {
      QuestClass::CompleteQuest(s);
      return;
    }
}

void QuestManager::OnAnyItemChanged() {
  InventoryManager* inv = inventoryManager.get();
  // Covers an inventory that did not exist yet when Start filled the handle.
  if (!inv) inv = InventoryManager::Instance.get();
  if (!inv) return;
  for (QuestStatus* s : GetAllActiveQuest()) {
    const QuestDataSO* q = s->questData.get();
    // Passes the whole count in the bag, not the difference: holding 3 of 5 wanted items passes 3
    // and 5, however often this runs.
    if (q && q->questItemHave()) s->SetProgression(inv->GetItemAmount(q->itemData.get()), q->GetAmountTarget());
  }
}

void QuestManager::ManualSetCompleteQuest(const QuestDataSO* questData) {
  if (!questData) return;
  // Untaken and already completed quests are not in this list, so asking twice does not announce
  // the completion twice.
  for (QuestStatus* s : GetAllActiveQuest())
    if (s->questID == questData->questID) QuestClass::CompleteQuest(s);
}

void QuestManager::ProgressQuest(const QuestDataSO* questData, int amountProgress) {
  QuestStatus* s = QuestClass::GetActiveQuestStatus(questData);
  if (!s) return;
  // Progress goes in single steps, so an amount of 3 makes three calls, and zero or a negative
  // amount does nothing.
  for (int i = 0; i < amountProgress; ++i) s->IncreaseProgression();
}

void QuestManager::OnQuestCompleted(const QuestDataSO* quest) {
  eng::Log::Debug("Quest " + (quest ? quest->id : std::string()) + " COMPLETED");
  // Taking comes before saving, so the save covers the completed quest together with the quests it
  // unlocked.
  TakeEveryReadyQuest();
  SaveQuestArea();
}

// ---- claiming -------------------------------------------------------------------

void QuestManager::ClaimCompletedQuestReward(const QuestDataSO* questData) {
  QuestStatus* status = GetQuestStatus(questData);
  if (!status) return;
  status->ClaimReward();
  // Only the pointer leaves the active list. The record stays in the full list with its claim,
  // where prerequisite checks still find it.
  std::erase_if(activeQuests, [&](const QuestStatus* s) { return s->questID == questData->questID; });
  // Written last, so the stored area has both the claimed mark and the shortened active list.
  WriteQuestAreaNow();
}

// ---- tracked quest givers ---------------------------------------------------------

void QuestManager::SetTransformQuest(eng::GameObject* source, QUEST_TYPE typeQuest) {
  eng::Handle<eng::GameObject>* field = nullptr;
  switch (typeQuest) {
    case QUEST_TYPE::STORY_MAIN_QUEST:
      field = &transformActiveMainQuest;
      break;
    case QUEST_TYPE::SIDE_QUEST:
      field = &transformActiveSideQuest;
      break;
    case QUEST_TYPE::DAILY_QUEST:
      field = &transformActiveDailyQuest;
      break;
    case QUEST_TYPE::SPECIAL_EVENT_QUEST:
      field = &transformActiveSpecialQuest;
      break;
  }
  if (!field) return;
  *field = source;
  // An inactive quest giver is treated like none, which leaves the compass without a target for
  // that type.
  if (!source || !source->activeInHierarchy()) *field = nullptr;
}

void QuestManager::UpdateQuestTrack() {
  // Feeding each field back into the setter clears those whose object has become inactive. A
  // cleared field does not come back by itself; the quest giver has to be set again.
  SetTransformQuest(transformActiveMainQuest.get(), QUEST_TYPE::STORY_MAIN_QUEST);
  SetTransformQuest(transformActiveSideQuest.get(), QUEST_TYPE::SIDE_QUEST);
  SetTransformQuest(transformActiveDailyQuest.get(), QUEST_TYPE::DAILY_QUEST);
  SetTransformQuest(transformActiveSpecialQuest.get(), QUEST_TYPE::SPECIAL_EVENT_QUEST);
}

// ---- save area ----------------------------------------------------------------------

QuestValues QuestManager::GetQuestsToSave() const {
  // Records are copied by value, so later progress does not alter what is being saved. A taken
  // quest appears in both lists, and Load folds the two copies back into one record.
  QuestValues v;
  v.allQuest.reserve(allQuest.size());
  for (const auto& s : allQuest) v.allQuest.push_back(*s);
  v.allActiveQuest.reserve(activeQuests.size());
  for (const QuestStatus* s : activeQuests) v.allActiveQuest.push_back(*s);
  return v;
}

// The lookup handed to the reconcile step finds records by ID in the full list, and its result
// replaces the active list as a whole. The loop after it adds back records that are active and
// unclaimed; a claimed one stays out, as it would after a normal claim.
void QuestManager::Load(std::vector<QuestStatus> savedAll, std::vector<QuestStatus> savedActive) {
  // 1. and 2. The saved records fold into the full list and the active list.
  activeQuests = ReconcileSavedRecords(
      savedAll, savedActive, &QuestStatus::questID, [this](const std::string& id) { return FindRecord(id); }, "quest");
  // A quest taken but missing from the saved active list (saves written
  // when the first frame took quests before the load) joins it again.
  for (const auto& p : allQuest)
    if (p->isActive && !p->isClaimed && std::find(activeQuests.begin(), activeQuests.end(), p.get()) == activeQuests.end())
      activeQuests.push_back(p.get());
  // 3. The repairs run once the scene has settled.
  StartCoroutine(RepairAfterLoad());
}

eng::Routine QuestManager::RepairAfterLoad() {
  co_await eng::WaitForEndOfFrame{};
  co_await eng::WaitForSeconds{0.5f};
  RunRepairPasses();
}

// Sets the flags directly instead of going through QuestClass, so the repairs announce nothing,
// close no panel and grant no reward.
void QuestManager::RunRepairPasses() {
  // Prerequisites of taken quests are completed.
  for (QuestStatus* s : std::vector<QuestStatus*>(activeQuests)) {
    if (!s->isActive || !s->questData) continue;
    for (const auto& req : s->questData->questRequirement) {
      QuestStatus* inAll = GetQuestStatus(req.get());
      if (!inAll) break;
      inAll->isCompleted = true;
      QuestStatus* inActive = GetActiveQuestStatus(req.get());
      if (!inActive) break;
      inActive->isCompleted = true;
      eng::Log::DebugWarning("Manual COmplete: " + req->GetQuestName());
    }
  }
  // Quests that a completed quest required are completed.
  std::set<std::string> required;
  // Gathers the prerequisite IDs of completed quests from both lists before the next loop marks
  // anything. A quest completed by that loop therefore adds no prerequisites of its own to the
  // set.
  auto collect = [&](const QuestStatus* s) {
    if (!s->isCompleted || !s->questData) return;
    for (const auto& req : s->questData->questRequirement)
      if (req) required.insert(req->questID);
  };
  for (const QuestStatus* s : activeQuests) collect(s);
  for (const auto& s : allQuest) collect(s.get());
  for (QuestStatus* p : activeQuests)
    if (!p->isClaimed && !p->isCompleted && p->questData && required.count(p->questData->questID)) p->isCompleted = true;
  // Claims reached in either list hold for the record.
  for (QuestStatus* p : activeQuests) {
    // An entry marked claimed here stays in the active list; the queries for unclaimed quests pass
    // over it by its flag.
    if (!p->isCompleted || p->isClaimed) continue;
    if (std::any_of(allQuest.begin(), allQuest.end(),
                    [&](const auto& a) { return a->questID == p->questID && a->isClaimed; }))
      p->isClaimed = true;
  }
}
