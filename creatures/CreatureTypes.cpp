/*
 * Registers the component classes of the field dinos, the villains, their spawners and the
 * exploration managers, each under its own class name. The work is done once per process, behind a
 * local flag, and the function keeps no other state. The long include list is needed because each
 * Register call is instantiated with the class itself.
 */
#include "creatures/CreatureTypes.h"

#include "creatures/AttackState.h"
#include "creatures/BossArenaManager.h"
#include "creatures/ChaseState.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoAIStates.h"
#include "creatures/DinoAnimation.h"
#include "creatures/DinoAreaSpawner.h"
#include "creatures/DinoAttack.h"
#include "creatures/DinoBase.h"
#include "creatures/DinoBossSpawner.h"
#include "creatures/DinoSkill.h"
#include "creatures/DinoSkillState.h"
#include "creatures/DinoSpeciesData.h"
#include "creatures/DinoUIWorld.h"
#include "creatures/ExpeditionProgressManager.h"
#include "creatures/ExplorationManager.h"
#include "creatures/ExplorationVFXManager.h"
#include "creatures/FXManagerCaller.h"
#include "creatures/FleeState.h"
#include "creatures/IdleState.h"
#include "creatures/ProjectileBase.h"
#include "creatures/SkillItem.h"
#include "creatures/VillagerVillainSpawner.h"
#include "creatures/VillainAI_States_AttackingTarget.h"
#include "creatures/VillainAI_States_GoToTargetPlace.h"
#include "creatures/VillainUIHealth.h"
#include "creatures/VillainVillager.h"
#include "creatures/Villain_AI.h"
#include "creatures/Villain_Animation.h"
#include "creatures/Villain_Attack.h"
#include "engine/runtime/Registry.h"

void RegisterCreatureTypes() {
  // The flag is raised before the first registration, so a second call returns at once and no name
  // is registered twice from here.
  static bool done = false;
  if (done) return;
  done = true;
  using eng::ComponentRegistry;
  // The string is the key a class is registered under. It equals the C++ name here, but the two
  // are separate: renaming a class does not change its key, and changing the key means changing
  // whatever refers to it by that text.
  ComponentRegistry::Register<DinoSpeciesData>("DinoSpeciesData");
  ComponentRegistry::Register<DinoBase>("DinoBase");
  ComponentRegistry::Register<DinoAttack>("DinoAttack");
  ComponentRegistry::Register<DinoAnimation>("DinoAnimation");
  ComponentRegistry::Register<DinoUIWorld>("DinoUIWorld");
  ComponentRegistry::Register<DinoAI>("DinoAI");
  ComponentRegistry::Register<DinoAIStates>("DinoAIStates");
  // Each dino state is a component of its own, so each needs its own line; DinoAI looks up the
  // chase, attack and flee states by type in Awake. Their base AIState is absent because its pure
  // virtual methods mean it cannot be created.
  ComponentRegistry::Register<IdleState>("IdleState");
  ComponentRegistry::Register<IdleState_Patrol>("IdleState_Patrol");
  ComponentRegistry::Register<IdleState_FollowPlayer>("IdleState_FollowPlayer");
  ComponentRegistry::Register<ChaseState>("ChaseState");
  ComponentRegistry::Register<AttackState>("AttackState");
  ComponentRegistry::Register<FleeState>("FleeState");
  ComponentRegistry::Register<DinoSkill>("DinoSkill");
  ComponentRegistry::Register<SkillItem>("SkillItem");
  // The spelling is part of the key, so it has to match letter for letter wherever the key is
  // used.
  ComponentRegistry::Register<DinoSkill_DealingContinousDamage>("DinoSkill_DealingContinousDamage");
  ComponentRegistry::Register<DinoSkill_MoveToTarget>("DinoSkill_MoveToTarget");
  ComponentRegistry::Register<DinoSkill_SpawnProjectile>("DinoSkill_SpawnProjectile");
  ComponentRegistry::Register<ProjectileBase>("ProjectileBase");
  ComponentRegistry::Register<Projectile_DirectStraightToTarget>("Projectile_DirectStraightToTarget");
  ComponentRegistry::Register<VillagerVillainSpawner>("VillagerVillainSpawner");
  ComponentRegistry::Register<VillainVillager>("VillainVillager");
  ComponentRegistry::Register<Villain_AI>("Villain_AI");
  ComponentRegistry::Register<VillainAI_States_GoToTargetPlace>("VillainAI_States_GoToTargetPlace");
  ComponentRegistry::Register<VillainAI_States_AttackingTarget>("VillainAI_States_AttackingTarget");
  ComponentRegistry::Register<Villain_Attack>("Villain_Attack");
  ComponentRegistry::Register<Villain_Animation>("Villain_Animation");
  ComponentRegistry::Register<VillainUIHealth>("VillainUIHealth");
  ComponentRegistry::Register<DinoAreaSpawner>("DinoAreaSpawner");
  // BossArenaManager holds a handle to a DinoBossSpawner, so an arena set up in content needs both
  // of these keys.
  ComponentRegistry::Register<DinoBossSpawner>("DinoBossSpawner");
  ComponentRegistry::Register<BossArenaManager>("BossArenaManager");
  ComponentRegistry::Register<ExpeditionProgressManager>("ExpeditionProgressManager");
  ComponentRegistry::Register<ExplorationManager>("ExplorationManager");
  ComponentRegistry::Register<ExplorationVFXManager>("ExplorationVFXManager");
  ComponentRegistry::Register<FXManagerCaller>("FXManagerCaller");
}
