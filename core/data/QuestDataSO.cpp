/*
 * Picks the icon a quest shows and checks a quest's authored data on load. questTodo steers both:
 * GetQuestIcon takes the icon from whatever the goal points at, and Validate demands that a goal
 * with a specific target has that target set. Validate also follows questRequirement through other
 * quests to find a loop back to this one, and hands the prize to RequireReward, which looks only
 * at the part its kind uses.
 */
#include "core/data/QuestDataSO.h"

#include <unordered_set>

#include "core/data/AssetChecks.h"
#include "core/databases/DinoDatabase.h"

using asset_checks::Require;
using asset_checks::RequireEnum;

// A missing target or a missing DinoDatabase gives an empty string rather than a failure, so
// callers must cope with a quest that has no icon. The two any-dino goals have no species to ask,
// which is why they take their icon from the database.
std::string QuestDataSO::GetQuestIcon() const {
  DinoDatabase* db = DinoDatabase::instance.get();
  switch (questTodo) {
    case QUEST_TODO::DIALOG_COMPLETE:
      return npcTargetToTalk ? npcTargetToTalk->npcIcon : std::string();
    case QUEST_TODO::MANUAL_COMPLETE:
      return questIconCustome;
    case QUEST_TODO::KILL_ANY_DINO:
      return db ? db->iconKillDino : std::string();
    case QUEST_TODO::CAPTURE_ANY_DINO:
      return db ? db->iconCaptureDino : std::string();
    case QUEST_TODO::KILL_SPECIFIC_DINO:
    case QUEST_TODO::CAPTURE_SPECIFIC_DINO:
      return dinoData ? dinoData->dinoIcon : std::string();
    case QUEST_TODO::CHECK_ITEM_HAVE:
      return itemData ? itemData->itemIcon : std::string();
    case QUEST_TODO::GOTO_SCENE:
      return sceneToGo ? sceneToGo->previewScene : std::string();
  }
  return {};
}

// Declared ahead because Validate calls it before its definition below. It has external linkage,
// so a change of signature must be matched wherever else it is declared.
void RequireReward(eng::LoadContext& ctx, const RewardData& r, const char* field);

namespace {
// The quests of a requirement path from `start` back to it, start first;
// empty when no such path exists. Each quest is searched once.
std::vector<const QuestDataSO*> RequirementLoopBackTo(const QuestDataSO* start) {
  // One quest on the current path, with the index of the requirement to follow next; a vector of
  // these replaces recursion in the depth-first search.
  struct Step {
    const QuestDataSO* quest;
    size_t next = 0;
  };
  std::vector<Step> path{{start}};
  std::unordered_set<const QuestDataSO*> seen{start};
  while (!path.empty()) {
    // top refers into path, and the push_back that ends the pass may reallocate it, so top must
    // not be used after that push.
    Step& top = path.back();
    if (top.next == top.quest->questRequirement.size()) {
      path.pop_back();
      continue;
    }
    // next moves on before req is followed, so when the search comes back to this quest it resumes
    // at the following requirement instead of repeating this one.
    const QuestDataSO* req = top.quest->questRequirement[top.next++].get();
    if (!req) continue;
    // Reaching start closes the loop, and path then holds exactly its quests. With A needing B, B
    // needing C and C needing A, path is A, B, C when C's requirement turns out to be A.
    if (req == start) {
      std::vector<const QuestDataSO*> loop;
      for (const Step& s : path) loop.push_back(s.quest);
      return loop;
    }
    // Skipping quests already seen also ends the search on a loop that leaves start out: for A
    // needing B, with B and C needing each other, A gets an empty result and the loop shows up
    // when B or C is validated.
    if (seen.insert(req).second) path.push_back({req});
  }
  return {};
}
}  // namespace

void QuestDataSO::Validate(eng::LoadContext& ctx) {
  // questID is not a reflected field, so content cannot set it; it is empty until this line runs.
  questID = id;
  RequireEnum(ctx, questType, "questType");
  RequireEnum(ctx, questTodo, "questTodo");
  RequireEnum(ctx, panelToCloseOnCompleted, "panelToCloseOnCompleted");
  asset_checks::RequireLocalized(ctx, questName, "questName");
  for (size_t i = 0; i < questRequirement.size(); ++i) {
    Require(ctx, static_cast<bool>(questRequirement[i]), "questRequirement",
            "entry " + std::to_string(i) + " is empty");
    // The loop search below would find this case too, as a loop of one; testing it here gives it a
    // plainer message.
    Require(ctx, questRequirement[i].get() != this, "questRequirement", "a quest cannot require itself");
  }
  // A loop of requirements (A needs B, B needs A) never opens: no quest of
  // it is ever offered, nor any quest after it.
  const std::vector<const QuestDataSO*> loop = RequirementLoopBackTo(this);
  if (!loop.empty()) {
    std::string names;
    // For a loop A, B the message reads 'A' requires 'B' requires 'A': the closing id is added
    // after the list because loop names the start once.
    for (const QuestDataSO* q : loop) names += "'" + q->id + "' requires ";
    Require(ctx, false, "questRequirement", "the requirements loop: " + names + "'" + id + "'");
  }
  // Only the reference that the goal uses is required. Manual and any-dino goals have no target
  // and pass through default.
  switch (questTodo) {
    case QUEST_TODO::DIALOG_COMPLETE:
      Require(ctx, static_cast<bool>(npcTargetToTalk), "npcTargetToTalk", "a dialogue quest needs its NPC");
      break;
    case QUEST_TODO::KILL_SPECIFIC_DINO:
    case QUEST_TODO::CAPTURE_SPECIFIC_DINO:
      Require(ctx, static_cast<bool>(dinoData), "dinoData", "a specific-dino quest needs its species");
      break;
    case QUEST_TODO::CHECK_ITEM_HAVE:
      Require(ctx, static_cast<bool>(itemData), "itemData", "an item quest needs its item");
      break;
    case QUEST_TODO::GOTO_SCENE:
      Require(ctx, static_cast<bool>(sceneToGo), "sceneToGo", "a go-to-scene quest needs its destination");
      break;
    default:
      break;
  }
  if (useAmount()) Require(ctx, amount > 0, "amount", "a counted goal needs an amount above 0");
  RequireReward(ctx, questReward, "questReward");
}

// The strings are the names the fields go by in content, so renaming one here means changing the
// authored quests as well.
void QuestDataSO::Reflect(eng::FieldList<QuestDataSO>& f) {
  f.Field("questType", &QuestDataSO::questType)
      .Field("questName", &QuestDataSO::questName)
      .Field("questRequirement", &QuestDataSO::questRequirement)
      .Field("questTodo", &QuestDataSO::questTodo)
      .Field("panelToCloseOnCompleted", &QuestDataSO::panelToCloseOnCompleted)
      .Field("sceneToGo", &QuestDataSO::sceneToGo)
      .Field("questIconCustome", &QuestDataSO::questIconCustome)
      .Field("npcTargetToTalk", &QuestDataSO::npcTargetToTalk)
      .Field("dinoData", &QuestDataSO::dinoData)
      .Field("itemData", &QuestDataSO::itemData)
      .Field("forceToShowProgression", &QuestDataSO::forceToShowProgression)
      .Field("targetToProgress", &QuestDataSO::targetToProgress)
      .Field("isNeedCustomeItem", &QuestDataSO::isNeedCustomeItem)
      .Field("customeItem", &QuestDataSO::customeItem)
      .Field("amount", &QuestDataSO::amount)
      .Field("expEarnedWhenCompleted", &QuestDataSO::expEarnedWhenCompleted)
      .Field("questReward", &QuestDataSO::questReward);
}

// A reward must name the prize its kind grants.
void RequireReward(eng::LoadContext& ctx, const RewardData& r, const char* field) {
  // The prefix makes a message point at the nested field, such as questReward.itemReward. The
  // joined names are temporaries that live only until the call they are passed to ends.
  std::string base = field;
  RequireEnum(ctx, r.rewardType, (base + ".rewardType").c_str());
  // Prizes of the other kinds are ignored: an ITEM reward with an empty dinoReward passes.
  switch (r.rewardType) {
    case REWARD_TYPE::CURRENCY:
      RequireEnum(ctx, r.currencyReward.currencyType, (base + ".currencyReward.currencyType").c_str());
      break;
    case REWARD_TYPE::ITEM:
      Require(ctx, static_cast<bool>(r.itemReward), (base + ".itemReward").c_str(), "an item reward needs its item");
      break;
    case REWARD_TYPE::DINO:
      Require(ctx, static_cast<bool>(r.dinoReward), (base + ".dinoReward").c_str(), "a dino reward needs its species");
      break;
    case REWARD_TYPE::SKIN:
      Require(ctx, static_cast<bool>(r.skinReward), (base + ".skinReward").c_str(), "a skin reward needs its skin");
      break;
  }
}
