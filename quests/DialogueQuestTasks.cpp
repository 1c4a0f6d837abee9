/*
 * Wraps quest, inventory and reward calls as named tasks that dialogue and behaviour trees create
 * by key. The conditions ask QuestClass or the inventory at each check and keep no result, so they
 * answer from the current state. The actions do their work inside Execute and then call done once
 * with success or failure. Reflect exposes the settings of a task so that a tree's data can fill
 * them in.
 */
#include "quests/DialogueQuestTasks.h"

#include "economy/RewardClass.h"
#include "engine/dialogue/Blackboard.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/dialogue/Tasks.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "quests/NPC_Quest.h"
#include "quests/QuestClass.h"

namespace {

// Holds the quest setting shared by the three quest conditions. Each subclass inherits these
// fields in its own Reflect; without that its quest would not be among the fields the tree's data
// can set.
class QuestCondition : public eng::ConditionTask {
 public:
  eng::AssetRef<QuestDataSO> quest;
  static void Reflect(eng::FieldList<QuestCondition>& f) { f.Field("quest", &QuestCondition::quest); }
};

class IsQuestActive : public QuestCondition {
 public:
  static void Reflect(eng::FieldList<IsQuestActive>& f) { f.Inherit<QuestCondition>(); }

 protected:
  bool OnCheck(eng::TaskContext&) const override { return QuestClass::IsQuestActive(quest.get()); }
};

class IsQuestAlreadyCompleted : public QuestCondition {
 public:
  static void Reflect(eng::FieldList<IsQuestAlreadyCompleted>& f) { f.Inherit<QuestCondition>(); }

 protected:
  bool OnCheck(eng::TaskContext&) const override { return QuestClass::IsQuestAlreadyCompleted(quest.get()); }
};

class IsQuestReadyToProgress : public QuestCondition {
 public:
  static void Reflect(eng::FieldList<IsQuestReadyToProgress>& f) { f.Inherit<QuestCondition>(); }

 protected:
  bool OnCheck(eng::TaskContext&) const override { return QuestClass::IsQuestReadyToProgress(quest.get()); }
};

class HasItem : public eng::ConditionTask {
 public:
  eng::AssetRef<ItemData> item;
  int amount = 1;
  static void Reflect(eng::FieldList<HasItem>& f) { f.Field("item", &HasItem::item).Field("amount", &HasItem::amount); }

 protected:
  bool OnCheck(eng::TaskContext&) const override {
    InventoryManager* bag = InventoryManager::Instance.get();
    // With amount 3, two in the bag fail and three pass; a missing bag or item setting fails
    // before the count is asked for.
    return bag && item && bag->GetItemAmount(item.get()) >= amount;
  }
};

// The hand-over desk is the NPC's: on the dialogue's object, else on the actor.
NPC_Quest* DeskOf(const eng::TaskContext& ctx) {
  if (ctx.dialogue)
    if (NPC_Quest* q = ctx.dialogue->GetComponent<NPC_Quest>()) return q;
  // Null means that neither object carries a desk, and the caller has to expect it.
  return ctx.agent ? ctx.agent->GetComponent<NPC_Quest>() : nullptr;
}

class ReceiveQuestItem : public eng::ActionTask {
 public:
  eng::AssetRef<ItemData> item;
  int amount = 1;
  static void Reflect(eng::FieldList<ReceiveQuestItem>& f) {
    f.Field("item", &ReceiveQuestItem::item).Field("amount", &ReceiveQuestItem::amount);
  }
  void Execute(eng::TaskContext& ctx, Done done) override {
    NPC_Quest* desk = DeskOf(ctx);
    // Stays false when there is no desk, so the tree still gets an answer, a failure, instead of
    // waiting for one.
    bool ok = false;
    if (desk) desk->ReceiveItem(item.get(), amount, ok);
    done(ok);
  }
};

class GiveReward : public eng::ActionTask {
 public:
  RewardData reward;
  static void Reflect(eng::FieldList<GiveReward>& f) { f.Field("reward", &GiveReward::reward); }
  void Execute(eng::TaskContext&, Done done) override {
    RewardClass::GetReward(reward);
    // Success is reported unconditionally, so a tree cannot branch on the outcome of this action.
    done(true);
  }
};

// The player's name into a blackboard variable, for lines that greet the player.
class GetPlayerName : public eng::ActionTask {
 public:
  std::string variable = "playerName";
  static void Reflect(eng::FieldList<GetPlayerName>& f) { f.Field("variable", &GetPlayerName::variable); }
  void Execute(eng::TaskContext& ctx, Done done) override {
    PlayerDataManager* player = PlayerDataManager::instance.get();
    // Fails without writing, so the variable keeps whatever it held before.
    if (!player || !ctx.blackboard) return done(false);
    ctx.blackboard->Set(variable, player->GetPlayerNameFunction());
    done(true);
  }
};

}  // namespace

void RegisterQuestDialogueTasks() {
  eng::ConditionTasks::Register<IsQuestActive>("IsQuestActive");
  eng::ConditionTasks::Register<IsQuestAlreadyCompleted>("IsQuestAlreadyCompleted");
  eng::ConditionTasks::Register<IsQuestReadyToProgress>("IsQuestReadyToProgress");
  eng::ConditionTasks::Register<HasItem>("HasItem");
  eng::ActionTasks::Register<ReceiveQuestItem>("ReceiveQuestItem");
  // The key differs from the class name here. Trees find a task by its key, so renaming a class
  // changes nothing for them, while changing a key breaks the trees that use it.
  eng::ActionTasks::Register<GiveReward>("GetReward");
  eng::ActionTasks::Register<GetPlayerName>("GetPlayerName");
}
