/*
 * Runs one pen's live production as a coroutine on top of the pen record, which holds the dinos
 * and the gold. Start looks the record up through the manager and begins the loop at once for an
 * unlocked pen, or on the record's unlock event otherwise. Each tick refreshes the rate, lets the
 * dinos take their step and last adds the rate to the gold.
 */
#include "ranch/ShelterProduction.h"

#include <exception>

#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"
#include "ranch/ShelterRecord.h"

void ShelterProduction::Awake() { shelterEntity = GetComponent<ShelterEntity>(); }

void ShelterProduction::Start() {
  shelterManager = ShelterEntityManager::instance;
  ShelterEntity* pen = shelterEntity.get();
  ShelterEntityManager* manager = shelterManager.get();
  if (!pen || !manager) return;
  shelterStatus = manager->GetShelterStatus(pen->shelterIndexData.get());
  if (!shelterStatus) return;
  if (shelterStatus->isUnlocked) {
    RunProduction();
  } else {
    unlockSub_ = shelterStatus->OnUnlocked.Subscribe([this] { RunProduction(); }, this);
  }
}

void ShelterProduction::OnDisable() {
  // The record stays with the manager for the whole run while the pen belongs to one scene, so the
  // handler that captures this pen is taken off here.
  if (shelterStatus && unlockSub_) shelterStatus->OnUnlocked.Unsubscribe(unlockSub_);
  unlockSub_ = 0;
  running_ = false;
}

bool ShelterProduction::IsAnyDinoIn() const { return shelterStatus && !shelterStatus->activeDinoStatuses.empty(); }

bool ShelterProduction::IsMaxProduce() const { return shelterStatus && shelterStatus->GetIsMaxProduce(); }

void ShelterProduction::RunProduction() {
  if (running_) return;
  running_ = true;
  StartCoroutine(ProductionRoutine());
}

eng::Routine ShelterProduction::ProductionRoutine() {
  while (true) {
    // A full or empty pen is polled each frame; its next tick comes a full second after that ends.
    if (IsMaxProduce() || !IsAnyDinoIn()) {
      co_await eng::NextFrame{};
      continue;
    }
    co_await eng::WaitForSecondsRealtime{1.0f};
    Tick();
    co_await eng::NextFrame{};
  }
}

void ShelterProduction::Tick() {
  if (!shelterStatus) return;
  UpdateGoldProductionRate();
  try {
    ShelterProduceGold();
  } catch (const std::exception& e) {
    // A broken step loses this tick's gold, not the routine.
    eng::Log::DebugWarning(std::string("SHELTER PRODUCE FAILED: ") + e.what());
    return;
  }
  shelterStatus->AddGoldProducedAmount();
}

void ShelterProduction::UpdateGoldProductionRate() {
  if (!shelterStatus) return;
  float rate = 0;
  for (const auto& d : shelterStatus->activeDinoStatuses)
    if (d) rate += shelterStatus->RateOf(*d);
  shelterStatus->currentGoldProductionRate = rate;
}

void ShelterProduction::ShelterProduceGold() {
  const SkinDataSO_Shelter* skin = shelterStatus->skin();
  const float stepCost = shelterStatus->StepCost();
  // A copy: a hunger change may make a pen dino change the lists.
  const std::vector<OwnedDinoPtr> dinos = shelterStatus->activeDinoStatuses;
  for (const auto& d : dinos) {
    if (!d) continue;
    if (shelterStatus->CanProduce(*d)) d->DinoProduceGoldInShelter(skin);
    // A rest too small for a step is used up too: at a step cost of 2, a hunger of 1.5 cannot
    // produce.
    if (d->currentHunger < stepCost) d->DecreaseHungerDino(stepCost);
  }
}
