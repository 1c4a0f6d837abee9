/*
 * Picks a random point around the pen's centre on entry, sends the nav agent there on each update
 * and asks the host for a new state on arrival. The agent, animator and pen come from the host
 * once, at construction.
 */
#include "ranch/PatrolDinoKandangState.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "ranch/DinoKandangAI.h"

PatrolDinoKandangState::PatrolDinoKandangState(DinoKandangAI* host) : dinoKandangAI(host) {
  if (!host) return;
  navMeshAgent = host->NavMeshAgent();
  animator = host->Animator();
  kandang = host->Kandang();
}

void PatrolDinoKandangState::EnterState() {
  eng::GameObject* pen = kandang.get();
  const eng::BoxCollider* box = pen ? pen->GetComponent<eng::BoxCollider>() : nullptr;
  const eng::Vec3 size = box ? box->bounds().size() : eng::Vec3(0);
  // A 10 by 6 box allows a distance of up to 3. Without a box the size is zero, so the destination
  // is the centre itself.
  const float distance = eng::Random::Range(0.0f, std::min(size.x, size.z) * 0.5f);
  float y = 0;
  const float x = eng::Random::InsideUnitCircleX(y);
  const float length = std::sqrt(x * x + y * y);
  // Scaled to length 1 so that only the drawn distance decides how far to go; a near-zero vector
  // would mean dividing by almost nothing.
  const eng::Vec2 direction = length > 1e-5f ? eng::Vec2(x / length, y / length) : eng::Vec2(0);
  // Without a pen the dino stays where it stands.
  DinoKandangAI* host = dinoKandangAI.get();
  const eng::Vec3 centre = pen ? pen->transform().position() : host ? host->transform().position() : eng::Vec3(0);
  destination = centre + eng::Vec3(distance * direction.x, 0, distance * direction.y);
  if (eng::Animator* a = animator.get()) a->SetBool("isWalk", true);
}

void PatrolDinoKandangState::UpdateState() {
  if (eng::NavMeshAgent* agent = navMeshAgent.get()) agent->SetDestination(destination);
  DinoKandangAI* host = dinoKandangAI.get();
  if (host && eng::Distance(host->transform().position(), destination) < kArrivalDistance) host->SetRandomState();
}

void PatrolDinoKandangState::ExitState() {
  if (eng::Animator* a = animator.get()) a->SetBool("isWalk", false);
}
