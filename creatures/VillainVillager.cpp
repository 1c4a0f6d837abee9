/*
 * Sets a villain up for a pen or a farm, scales its strength and closes its raid when it goes.
 * Awake fills in component handles the template left empty, and SetVillain relies on them to
 * switch the AI's state and pass on the calculated power. AttackingTarget opens the raid, while
 * OnDie, Vanish and OnDestroy end it through FinishRaid. Hits travel from the health component
 * through OnTakeDamageClass to the AI and the health bar.
 */
#include "creatures/VillainVillager.h"

#include <vector>

#include "creatures/HealthClass.h"
#include "creatures/VillainAI_States_GoToTargetPlace.h"
#include "creatures/Villain_AI.h"
#include "creatures/Villain_Animation.h"
#include "creatures/Villain_Attack.h"
#include "player/PlayerProgressionManager.h"
#include "ranch/DinoShelter.h"
#include "ranch/FarmEntity.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"

void VillainVillager::Reflect(eng::FieldList<VillainVillager>& f) {
  f.Field("runSpeed", &VillainVillager::runSpeed)
      .Field("villainCollider", &VillainVillager::villainCollider)
      .Field("anim", &VillainVillager::anim)
      .Field("health", &VillainVillager::health)
      .Field("ai", &VillainVillager::ai)
      .Field("attack", &VillainVillager::attack)
      .Field("parentModel", &VillainVillager::parentModel)
      .Field("ragdoll", &VillainVillager::ragdoll)
      .Field("baseHP", &VillainVillager::baseHP)
      .Field("multiplierBaseHP", &VillainVillager::multiplierBaseHP)
      .Field("baseDMG", &VillainVillager::baseDMG)
      .Field("multiplierBaseDMG", &VillainVillager::multiplierBaseDMG)
      .Field("OnDead", &VillainVillager::OnDead)
      .Callable("OnDie", &VillainVillager::OnDie)
      .Callable("Vanish", &VillainVillager::Vanish)
      .Callable("SetRunSpeed", &VillainVillager::SetRunSpeed)
      .Callable("SetLeave", &VillainVillager::SetLeave);
}

void VillainVillager::Awake() {
  if (!anim) anim = GetComponent<Villain_Animation>();
  if (!health) health = GetComponent<HealthClass>();
  if (!ai) ai = GetComponent<Villain_AI>();
  if (!attack) attack = GetComponent<Villain_Attack>();
  if (!villainCollider) villainCollider = GetComponent<eng::BoxCollider>();
  if (!parentModel) parentModel = gameObject();
  // The health component's non-lethal hits come here; its death is bound
  // on the template.
  if (HealthClass* h = health.get())
    h->OnTakeDamage.Subscribe([this](const DamageClass* dmg) { OnTakeDamageClass(dmg); }, this);
}

void VillainVillager::OnDestroy() {
  if (HealthClass* h = health.get()) h->OnTakeDamage.UnsubscribeOwner(this);
  // Gone with its scene in the middle of a raid: the pen's record outlives
  // the scene and must not stay marked as attacked.
  FinishRaid();
}

// A null pen clears shelterToGo but leaves the earlier destinations and slot in place; the state
// switch, smoke and power still follow.
void VillainVillager::SetVillain(ShelterEntity* pen) {
  if (pen) {
    placeToGo = pen->entrancePoint;
    placeToLeave = pen->leavingPoint;
    raidedSlot_ = pen->shelterIndexData;
  }
  shelterToGo = pen;
  // Comes after the destinations are set, so the state being entered already finds them.
  if (Villain_AI* brain = ai.get()) brain->SwitchState(brain->goToTargetPlaceStates.get());
  if (Villain_Animation* a = anim.get()) a->SpawnSmokeVFX();
  CalculatePower();
}

// Unlike the pen overload, this sets no leaving point or raided slot and does not switch the AI's
// state.
void VillainVillager::SetVillain(FarmEntity* farm) {
  placeToGo = farm ? farm->gameObject() : nullptr;
  farmToGo = farm;
  if (Villain_Animation* a = anim.get()) a->SpawnSmokeVFX();
  CalculatePower();
}

void VillainVillager::CalculatePower() {
  const PlayerProgressionManager* progression = PlayerProgressionManager::instance.get();
  const float level = static_cast<float>(progression ? progression->playerLevel : 0);
  // Linear growth on top of the base: with baseHP 100 and multiplier 0.1, level 0 gives 100 and
  // level 5 gives 0.1 * 100 * 5 + 100 = 150. Damage follows the same formula, so a base of 10
  // becomes 15 at level 5.
  const int hp =
      eng::Mathf::RoundToInt(multiplierBaseHP * static_cast<float>(baseHP) * level + static_cast<float>(baseHP));
  const int dmg =
      eng::Mathf::RoundToInt(multiplierBaseDMG * static_cast<float>(baseDMG) * level + static_cast<float>(baseDMG));
  if (HealthClass* h = health.get()) h->SetHealth(hp);
  // Only the amount is replaced, so the damage source filled in by Villain_Attack::Awake stays.
  if (Villain_Attack* a = attack.get()) a->dmg.amount = dmg;
  calculatedHP = hp;
  calculatedDMG = dmg;
}

void VillainVillager::AttackingTarget() {
  if (Villain_Attack* a = attack.get()) a->Attacking();
  raiding_ = true;
  if (ShelterEntityManager* pens = ShelterEntityManager::instance.get())
    pens->VillainStartAttackShelter(raidedSlot_.get(), this);
}

// Damage listeners run before health listeners, so the AI may already have changed state when the
// bar is updated.
void VillainVillager::OnTakeDamageClass(const DamageClass* dmg) {
  OnTakeDamage.Invoke(dmg);
  if (const HealthClass* h = health.get()) OnUpdateHealth.Invoke(h->currentHealth, h->maxHealth);
}

void VillainVillager::OnDie() {
  // Ends the raid before the object goes; the FinishRaid call in OnDestroy then finds raiding_
  // false and returns.
  FinishRaid();
  if (!ragdoll.empty()) eng::Instantiate(ragdoll, transform().position(), transform().rotation());
  eng::Destroy(gameObject());
}

void VillainVillager::Vanish() {
  FinishRaid();
  if (Villain_Animation* a = anim.get()) a->SpawnSmokeVFX();
  eng::Destroy(gameObject());
}

void VillainVillager::FinishRaid() {
  if (!raiding_) return;
  // Cleared before the manager is told, so a nested or later call cannot report the same finish
  // twice.
  raiding_ = false;
  if (ShelterEntityManager* pens = ShelterEntityManager::instance.get())
    pens->VillainFinishAttackShelter(raidedSlot_.get(), this);
}

void VillainVillager::SetRunSpeed() {
  if (Villain_AI* brain = ai.get())
    if (eng::NavMeshAgent* agent = brain->agent.get()) agent->SetSpeed(runSpeed);
}

void VillainVillager::SetLeave() { placeToGo = placeToLeave; }

// Picks among the models whose handles still resolve. Returns null without a pen or a live model,
// which also keeps the draw from indexing an empty list.
DinoShelter* VillainVillager::GetRandomDinoShelter() const {
  const ShelterEntity* pen = shelterToGo.get();
  if (!pen) return nullptr;
  std::vector<DinoShelter*> models;
  for (const auto& m : pen->allActiveDinosModel)
    if (DinoShelter* d = m.get()) models.push_back(d);
  if (models.empty()) return nullptr;
  return models[eng::Random::Range(0, static_cast<int>(models.size()))];
}
