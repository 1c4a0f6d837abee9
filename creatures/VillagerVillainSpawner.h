#pragma once
// Sends villains from the village at the pens of the home scene: one a
// second after its trigger quest is completed, and one each time its
// interval trigger fires. Only unlocked land pens with a dino still standing
// are raided; with none, no villain comes.
#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"

class ShelterEntity;
class ShelterEntityManager;
class TimeIntervalEvent;
class VillainVillager;

class VillagerVillainSpawner : public eng::Component {
 public:
  static constexpr float kDelayAfterQuest = 1.0f;
  static constexpr const char* kNothingToRaid = "No unlocked pen with dinos to raid: no villain is sent";

  eng::Handle<ShelterEntityManager> shelterManager;
  eng::Handle<eng::GameObject> villainSpawnPos;
  eng::TemplateRef prefabVillager;
  eng::Handle<ShelterEntity> target;
  eng::Handle<VillainVillager> villain;
  eng::AssetRef<QuestDataSO> immediatelySpawnAfterQuestCompleted;
  eng::Handle<TimeIntervalEvent> timeIntervalEvent;

  void Start() override;
  void OnDestroy() override;

  void SpawnVillain();
  ShelterEntity* GetShelterTarget();

  static void Reflect(eng::FieldList<VillagerVillainSpawner>& f);

 private:
  void OnQuestCompleted(const QuestDataSO* quest);
  eng::Routine SpawnAfterDelay();
  bool subscribed_ = false;
};
