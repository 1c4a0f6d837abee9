/*
 * Registers the NPC and quest component types, one asset type and the dialogue nodes and tasks,
 * all from a single entry point.
 */
#include "quests/NpcTypes.h"

#include "engine/runtime/Assets.h"
#include "engine/runtime/Registry.h"
#include "quests/BehaviourTreeManager.h"
#include "quests/CutsceneManager.h"
#include "quests/DialogueQuestTasks.h"
#include "quests/NPCDialog.h"
#include "quests/NPCQuest.h"
#include "quests/NPC_FollowTarget.h"
#include "quests/NPC_GoToTarget.h"
#include "quests/NPC_Quest.h"
#include "quests/RedeemCodeManager.h"
#include "quests/localized/LocalizedNodes.h"

void RegisterNpcTypes() {
  // Kept across calls, so a repeated call returns before registering a name twice.
  static bool done = false;
  if (done) return;
  done = true;
  // NPCQuest and NPC_Quest are separate classes from separate headers, so the underscore in the
  // registered name matters.
  eng::ComponentRegistry::Register<NPCDialog>("NPCDialog");
  eng::ComponentRegistry::Register<NPCQuest>("NPCQuest");
  eng::ComponentRegistry::Register<NPC_Quest>("NPC_Quest");
  eng::ComponentRegistry::Register<NPC_FollowTarget>("NPC_FollowTarget");
  eng::ComponentRegistry::Register<NPC_GoToTarget>("NPC_GoToTarget");
  eng::ComponentRegistry::Register<CutsceneManager>("CutsceneManager");
  eng::ComponentRegistry::Register<BehaviourTreeManager>("BehaviourTreeManager");
  eng::ComponentRegistry::Register<RedeemCodeManager>("RedeemCodeManager");
  eng::AssetRegistry::Register<RedeemCodeSO>("RedeemCodeSO");
  ZPKLocalization::RegisterLocalizedDialogueNodes();
  RegisterQuestDialogueTasks();
}
