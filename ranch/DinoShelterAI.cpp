/*
 * Wanders a pen's dino between random points on a NavMeshAgent: a leg, an idle pause, then another
 * leg. Start gathers the points and FirstLegRoutine sets off the first leg; from then on Update
 * watches for arrival and times the pauses. Starts of legs and pauses are raised as events, which
 * this class uses to set the speed and DinoShelter_Animation uses to set animator flags. An
 * interaction stops the agent until ResumeAI releases it.
 */
#include "ranch/DinoShelterAI.h"

#include "engine/tween/Tween.h"
#include "ranch/DinoShelter.h"
#include "ranch/DinoShelterAnimation.h"
#include "ranch/ShelterDinoArea.h"
#include "ranch/ShelterEntity.h"

void DinoShelter_AI::Reflect(eng::FieldList<DinoShelter_AI>& f) {
  f.Field("idleRangeTime", &DinoShelter_AI::idleRangeTime)
      .Field("patrolWalkSpeed", &DinoShelter_AI::patrolWalkSpeed)
      .Field("patrolRunSpeed", &DinoShelter_AI::patrolRunSpeed);
}

void DinoShelter_AI::Awake() {
  dinoShelter = GetComponent<DinoShelter>();
  agent = GetComponent<eng::NavMeshAgent>();
}

void DinoShelter_AI::Start() {
  if (DinoShelter* pen = dinoShelter.get()) {
    pen->OnInteractDinoShelter.Subscribe([this](int) { LookTowardPlayer(); }, this);
    pen->OnInteractionCanceled.Subscribe([this] { ResumeAI(); }, this);
  }
  OnAIStartPatrolWalk.Subscribe(
      [this] {
        if (eng::NavMeshAgent* a = agent.get()) a->SetSpeed(patrolWalkSpeed);
      },
      this);
  OnAIStartPatrolRun.Subscribe(
      [this] {
        if (eng::NavMeshAgent* a = agent.get()) a->SetSpeed(patrolRunSpeed);
      },
      this);
  SetPatrolPoints();
  StartCoroutine(FirstLegRoutine());
}

void DinoShelter_AI::OnDestroy() {
  if (DinoShelter* pen = dinoShelter.get()) {
    pen->OnInteractDinoShelter.UnsubscribeOwner(this);
    pen->OnInteractionCanceled.UnsubscribeOwner(this);
  }
}

eng::Routine DinoShelter_AI::FirstLegRoutine() {
  co_await eng::WaitForEndOfFrame{};
  co_await eng::WaitForSeconds{0.3f};
  SetDestinationToNextPatrolPoint();
}

// Reads the pen's entity and area, so both must be set before Start. Without an area every point
// is the dino's own position, and the legs go nowhere.
void DinoShelter_AI::SetPatrolPoints() {
  DinoShelter* pen = dinoShelter.get();
  ShelterEntity* entity = pen ? pen->shelterEntity.get() : nullptr;
  ShelterDinoArea* area = entity ? entity->shelterDinoArea.get() : nullptr;
  for (int i = 0; i < kPatrolPoints; ++i) patrolPoints.push_back(area ? area->GetPatrolArea() : transform().position());
}

void DinoShelter_AI::SetDestinationToNextPatrolPoint() {
  isIdle = false;
  if (patrolPoints.empty()) return;
  // The upper bound is exclusive, so the index stays valid; the same point may come up twice
  // running.
  currentPatrolIndex = eng::Random::Range(0, static_cast<int>(patrolPoints.size()));
  if (eng::NavMeshAgent* a = agent.get()) a->SetDestination(patrolPoints[static_cast<size_t>(currentPatrolIndex)]);
  // Kept in a field, not just raised as an event, because ResumeAI needs it to restore the right
  // gait.
  isPatrolWalking = eng::Random::Range(0, 2) == 0;
  if (isPatrolWalking)
    OnAIStartPatrolWalk.Invoke();
  else
    OnAIStartPatrolRun.Invoke();
  StartCoroutine(ArmArrivalRoutine());
}

// Holds back the arrival test for about half a second, since a fresh path may not yet report a
// true remaining distance.
eng::Routine DinoShelter_AI::ArmArrivalRoutine() {
  co_await eng::WaitForEndOfFrame{};
  co_await eng::WaitForSeconds{0.5f};
  isDestinationSet = true;
}

void DinoShelter_AI::Update() {
  if (isIdle) {
    idleTimer += eng::Time::deltaTime();
    isDestinationSet = false;
    if (idleTimeDecide <= idleTimer) SetDestinationToNextPatrolPoint();
    return;
  }
  eng::NavMeshAgent* a = agent.get();
  if (!isDestinationSet || !a) return;
  if (a->remainingDistance() <= a->stoppingDistance() && !a->pathPending()) {
    isIdle = true;
    OnAIIdle.Invoke();
    idleTimer = 0;
    idleTimeDecide = eng::Random::Range(idleRangeTime.x, idleRangeTime.y);
  }
}

void DinoShelter_AI::StopAgent(bool stopped) {
  if (eng::NavMeshAgent* a = agent.get()) a->SetIsStopped(stopped);
}

// Stops the agent alone; the idle clock in Update keeps running.
void DinoShelter_AI::LookTowardPlayer() {
  StopAgent(true);
  eng::GameObject* player = eng::GameObject::FindWithTag("Player");
  if (player) eng::Tween::LookAt(transform(), player->transform().position(), 0.5f, true);
}

void DinoShelter_AI::ResumeAI() {
  DinoShelter* pen = dinoShelter.get();
  // A passed-out dino stays stopped, even when an interaction ends or is canceled.
  if (pen && pen->isDinoPassedOut) return;
  StopAgent(false);
  DinoShelter_Animation* animation = pen ? pen->anim.get() : nullptr;
  if (!animation) return;
  if (isIdle)
    animation->Ai_OnAIIdle();
  else if (isPatrolWalking)
    animation->Ai_OnAIStartPatrolWalk();
  else
    animation->Ai_OnAIStartPatrolRun();
}
