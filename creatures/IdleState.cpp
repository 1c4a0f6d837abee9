/*
 * Drives a dino outside combat and decides when it leaves that state. Each update looks for a
 * threat, then for a fight of the player's to join; the patrol and follow variants also steer the
 * agent. Both variants must call the base EnterState first, because their steering reads the
 * handles it sets. Switching is done through DinoAI, which receives the object to react to.
 */
#include "creatures/IdleState.h"

#include <limits>

#include "core/helpers/GetPositionClass.h"
#include "creatures/DinoAI.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/PlayerAttackStatus.h"
#include "player/PlayerManager.h"

void IdleState::Reflect(eng::FieldList<IdleState>& f) {
  f.Field("chanceToJoinBattle", &IdleState::chanceToJoinBattle)
      .Field("cooldownTimeCheckingJoinBattle", &IdleState::cooldownTimeCheckingJoinBattle)
      .Field("radiusDetectingThreat", &IdleState::radiusDetectingThreat);
}

void IdleState::Awake() {
  if (!dinoAI) dinoAI = GetComponentInParent<DinoAI>();
}

void IdleState::EnterState(DinoAI* ai) {
  dinoAI = ai;
  ai->stateSTATUS = "IDLE";
  playerManager = PlayerManager::instance;
}

void IdleState::ExitState(DinoAI* /*ai*/) {}

void IdleState::UpdateState() {
  DetectThreat();
  DetechPlayerAttaclActivity();
}

void IdleState::DetectThreat() {
  DinoAI* ai = dinoAI.get();
  if (!ai) return;
  eng::Vec3 self = ai->transform().position();
  // A threat already known counts for every team, as long as it is within the radius. The scan
  // further down is for the ENEMY team only.
  if (eng::GameObject* known = ai->threat.get();
      known && eng::Distance(known->transform().position(), self) <= radiusDetectingThreat) {
    ai->SwitchStateOfDetectThreat(known);
    return;
  }
  if (ai->team != DINO_TEAM::ENEMY) return;
  eng::Vec3 center = transform().position();
  eng::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  // Only the player is a threat: the scan looks at the player's colliders
  // alone, not at every dino around.
  for (eng::Collider* c : eng::Physics::OverlapSphereWithTag(center, radiusDetectingThreat, "Player")) {
    eng::GameObject* go = c->gameObject();
    float d = eng::Distance(go->transform().position(), center);
    // Starting from infinity lets the first collider win; after that only a strictly nearer one
    // replaces it, so ties keep the earlier find.
    if (d < best) {
      best = d;
      nearest = go;
    }
  }
  if (nearest) ai->SwitchStateOfDetectThreat(nearest);
}

void IdleState::DetechPlayerAttaclActivity() {
  DinoAI* ai = dinoAI.get();
  PlayerManager* player = playerManager.get();
  if (!ai || ai->type == DINO_TYPE::COWARD || !player) return;
  PlayerAttackStatus* status = player->attackStatus.get();
  if (!status || !status->GetTarget()) return;
  // The cooldown runs only while the player has a target, since the returns above skip it
  // otherwise. The frame that brings it to zero goes straight on to the roll.
  if (cooldownTimerJoinBattle > 0) {
    cooldownTimerJoinBattle -= eng::Time::deltaTime();
    if (cooldownTimerJoinBattle > 0) return;
    cooldownTimerJoinBattle = 0;
  }
  float distance = eng::Distance(ai->transform().position(), player->transform().position());
  // The range is tested first, so no random number is drawn for a distant player. The cooldown
  // restarts whatever the outcome: with the defaults, a dino in range has a 25% chance every 10
  // seconds. A radius of 0 never joins.
  if (radiusDetectingThreat > distance && eng::Random::Value() <= chanceToJoinBattle)
    ai->SwitchChaseState(player->gameObject());
  cooldownTimerJoinBattle = cooldownTimeCheckingJoinBattle;
}

// ---- patrol -----------------------------------------------------------------

void IdleState_Patrol::EnterState(DinoAI* ai) {
  IdleState::EnterState(ai);
  ai->StartWalk();
  // The route is copied on each entry but the waypoint index is kept, so a dino coming back from
  // another state resumes at the waypoint it was heading for.
  patrolPoint = ai->patrolPoints;
  if (patrolPoint.empty()) {
    eng::Log::DebugError("No waypoints assigned!");
    return;
  }
  GoToCurrentWaypoint();
}

void IdleState_Patrol::GoToCurrentWaypoint() {
  DinoAI* ai = dinoAI.get();
  // The index outlives a change of route, so it can lie beyond the end of a shorter one.
  if (currentWaypointIndex < 0 || currentWaypointIndex >= static_cast<int>(patrolPoint.size())) {
    eng::Log::DebugError("PATROL WAY POINT DOENT EXIST");
    return;
  }
  if (eng::NavMeshAgent* agent = ai ? ai->agent.get() : nullptr)
    agent->SetDestination(patrolPoint[static_cast<size_t>(currentWaypointIndex)]);
}

void IdleState_Patrol::UpdateState() {
  DetectThreat();
  DetechPlayerAttaclActivity();
  DinoAI* ai = dinoAI.get();
  eng::NavMeshAgent* agent = ai ? ai->agent.get() : nullptr;
  if (agent && agent->remainingDistance() < kWaypointReached) {
    int count = static_cast<int>(patrolPoint.size());
    // Wraps the route into a loop: with 3 points, index 2 gives (2 + 1) % 3 = 0. The count is
    // tested because a modulo by zero is undefined.
    currentWaypointIndex = count > 0 ? (currentWaypointIndex + 1) % count : currentWaypointIndex + 1;
    GoToCurrentWaypoint();
  }
}

// ---- follow the player --------------------------------------------------------

void IdleState_FollowPlayer::EnterState(DinoAI* ai) {
  IdleState::EnterState(ai);
  SetDestination();
  ai->StartWalk();
}

// Replaces the base check: a follower reacts only when aggressive, takes a known threat at
// whatever distance, and never scans for one.
void IdleState_FollowPlayer::DetectThreat() {
  DinoAI* ai = dinoAI.get();
  if (ai && ai->isAggressive)
    if (eng::GameObject* known = ai->threat.get()) ai->SwitchStateOfDetectThreat(known);
}

void IdleState_FollowPlayer::UpdateState() {
  DetectThreat();
  DetechPlayerAttaclActivity();
  // The spot near the player is chosen anew at intervals, not every frame, so the follower has
  // time to walk towards it.
  cooldownTimer -= eng::Time::deltaTime();
  if (cooldownTimer <= 0) {
    SetDestination();
    cooldownTimer = cooldownTimeUpdatePlayerPosition;
  }
}

void IdleState_FollowPlayer::SetDestination() {
  DinoAI* ai = dinoAI.get();
  eng::NavMeshAgent* agent = ai ? ai->agent.get() : nullptr;
  if (!agent) return;
  PlayerManager* player = playerManager.get();
  if (!player) {
    // Without a player the dino is sent to where it already stands, which replaces any older
    // destination.
    agent->SetDestination(ai->transform().position());
    return;
  }
  eng::Vec3 pivot = player->transform().position();
  // The vector holds the minimum distance in x and the radius in y, while the helper takes the
  // radius first. The defaults ask for a point 1.5 to 3 from the player.
  destination =
      GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(pivot, radiusSurroundPlayer.y, radiusSurroundPlayer.x);
  // If the agent refuses the random point, it heads for the player's own position.
  if (!agent->SetDestination(destination)) agent->SetDestination(pivot);
}
