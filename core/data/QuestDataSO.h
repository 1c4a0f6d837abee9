/*
 * Holds a quest as authored data in which questTodo decides what the other fields mean. The target
 * references and amount matter only for the goals that use them, the bool methods name the goals
 * for callers, and GetAmountTarget and GetQuestIcon turn the choice into a count and a picture.
 */
#pragma once
// One quest definition.
#include <string>
#include <vector>

#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "core/data/NPCDataSO.h"
#include "core/data/QuestEnums.h"
#include "core/data/RewardData.h"
#include "core/data/ScenePortalSO.h"
#include "engine/i18n/LocalizedString.h"

class QuestDataSO : public eng::Asset {
 public:
  QUEST_TYPE questType = QUEST_TYPE::STORY_MAIN_QUEST;
  std::string questID;  // the asset id
  eng::LocalizedString questName;
  // Must not lead back to this quest, directly or through other quests; Validate rejects such a
  // loop.
  std::vector<eng::AssetRef<QuestDataSO>> questRequirement;
  QUEST_TODO questTodo = QUEST_TODO::DIALOG_COMPLETE;
  PANEL_TO_CLOSE panelToCloseOnCompleted = PANEL_TO_CLOSE::NONE;
  eng::AssetRef<ScenePortalSO> sceneToGo;
  // Used by GetQuestIcon for MANUAL_COMPLETE alone; the other goals ignore it.
  std::string questIconCustome;
  eng::AssetRef<NPCDataSO> npcTargetToTalk;
  eng::AssetRef<DinoDataSO> dinoData;
  eng::AssetRef<ItemData> itemData;
  bool forceToShowProgression = false;
  int targetToProgress = 0;
  bool isNeedCustomeItem = false;
  eng::AssetRef<ItemData> customeItem;
  // Must be above 0 for a counted goal; otherwise it is not checked and GetAmountTarget hides it
  // behind 0.
  int amount = 0;
  int expEarnedWhenCompleted = 100;
  RewardData questReward;

  std::string GetQuestName() const { return questName.GetLocalizedString(); }

  bool questTalk() const { return questTodo == QUEST_TODO::DIALOG_COMPLETE; }
  bool isManualCompleteQuest() const { return questTodo == QUEST_TODO::MANUAL_COMPLETE; }
  bool questKillAnyDino() const { return questTodo == QUEST_TODO::KILL_ANY_DINO; }
  bool questKillSpecificDino() const { return questTodo == QUEST_TODO::KILL_SPECIFIC_DINO; }
  bool questCaptureAnyDino() const { return questTodo == QUEST_TODO::CAPTURE_ANY_DINO; }
  bool questCaptureSpecificDino() const { return questTodo == QUEST_TODO::CAPTURE_SPECIFIC_DINO; }
  bool questItemHave() const { return questTodo == QUEST_TODO::CHECK_ITEM_HAVE; }
  bool questGoToScene() const { return questTodo == QUEST_TODO::GOTO_SCENE; }
  bool questSpecificDino() const { return questKillSpecificDino() || questCaptureSpecificDino(); }
  // The kill, capture and item goals count an amount.
  bool useAmount() const {
    // The test is on numeric values, so it depends on the order of QUEST_TODO: inserting or
    // renumbering a goal there can change which goals count.
    int v = static_cast<int>(questTodo);
    return v >= 2 && v <= 6;
  }
  int GetAmountTarget() const { return useAmount() ? amount : 0; }
  std::string GetQuestIcon() const;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<QuestDataSO>& f);
};
