#pragma once
// The gold production of one scene pen: about once per real-time second
// (so a slowed or paused game produces at the same pace) every awake, fed
// dino pays one step of hunger, gains experience, and the pen's gold grows
// by its rate up to the skin's cap.
#include "engine/runtime/Runtime.h"

class ShelterEntity;
class ShelterEntityManager;
class ShelterRecord;

class ShelterProduction : public eng::Component {
 public:
  eng::Handle<ShelterEntityManager> shelterManager;
  ShelterRecord* shelterStatus = nullptr;
  eng::Handle<ShelterEntity> shelterEntity;

  bool IsAnyDinoIn() const;
  bool IsMaxProduce() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void RunProduction();
  void UpdateGoldProductionRate();
  void ShelterProduceGold();
  void SetDoneWorkingMaxProduce() {}
  // One live tick: the rate, the dinos' steps, then the gold.
  void Tick();

  static void Reflect(eng::FieldList<ShelterProduction>&) {}

 private:
  eng::Routine ProductionRoutine();
  eng::Subscription unlockSub_ = 0;
  bool running_ = false;
};
