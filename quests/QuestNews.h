#pragma once
// Quest news on screen: every scene's toast manager hears the quest hub's
// taken and completed events from its first frame until it is destroyed.
// The toast manager sits below the quest hub, so the hub hands itself over.
void RegisterQuestNews();
