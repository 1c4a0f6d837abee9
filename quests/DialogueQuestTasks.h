#pragma once
// What the NPC dialogue and behaviour trees may ask and do about quests:
//   conditions "IsQuestActive", "IsQuestAlreadyCompleted",
//     "IsQuestReadyToProgress" {quest}, "HasItem" {item, amount};
//   actions "ReceiveQuestItem" {item, amount}: the NPC takes the items for
//     its hand-over quests (fails, taking nothing, when none takes them);
//     "GetReward" {reward}: the player is given the reward (a quest item
//     to carry, for instance);
//     "GetPlayerName" {variable}: the player's name into the blackboard.
void RegisterQuestDialogueTasks();
