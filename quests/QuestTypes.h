#pragma once
// Registers the quest and achievement components and their toasts.
void RegisterQuestTypes();
