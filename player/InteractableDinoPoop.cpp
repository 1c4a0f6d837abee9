#include "player/InteractableDinoPoop.h"

#include "core/settings/LoadLocalize.h"
#include "player/PlayerManager.h"
#include "player/PlayerTool.h"
#include "quests/QuestClass.h"

void InteractableDinoPoop::Reflect(eng::FieldList<InteractableDinoPoop>& f) {
  f.Inherit<ObjectPickup>()
      .Field("misiShovlDinoPoop", &InteractableDinoPoop::misiShovlDinoPoop)
      .Field("interactShovel", &InteractableDinoPoop::interactShovel)
      .Field("shovelReward", &InteractableDinoPoop::shovelReward);
}

namespace {
bool ShovelIsActive(PlayerManager* pm) {
  const PlayerTool* tool = pm ? pm->tool.get() : nullptr;
  return tool && tool->activeTool == PlayerTool::kShovel;
}
}  // namespace

void InteractableDinoPoop::Interact() {
  PlayerManager* pm = PlayerManager::instance.get();
  if (ShovelIsActive(pm)) {
    // A refused shovelling (one already under way) takes nothing, so it
    // counts for nothing either.
    if (pm->flagShovelling) return;
    pm->PlayerShoverlDinoPoop(gameObject(), shovelReward);
    ProgressQuest();
    return;
  }
  if (!misiShovlDinoPoop) ObjectPickup::Interact();
}

std::string InteractableDinoPoop::GetInteractName() {
  if (ShovelIsActive(PlayerManager::instance.get())) return LoadLocalize::LoadString(interactShovel, interactableName);
  return ObjectPickup::GetInteractName();
}

void InteractableDinoPoop::ProgressQuest() {
  const QuestDataSO* quest = misiShovlDinoPoop.get();
  if (!quest) return;
  const bool active = QuestClass::IsQuestActive(quest);
  eng::Log::DebugWarning(std::string("Progress TAI: ") + (active ? "True" : "False"));
  if (!active) return;
  QuestStatus* status = QuestClass::GetActiveQuestStatus(quest);
  eng::Log::DebugWarning("ANY TAI");
  eng::Log::DebugWarning("ADD TAI");
  // One heap, one step; the record completes the quest at its target and
  // saves. A quest missing from the active list has nothing to advance.
  if (status) status->IncreaseProgression();
}
