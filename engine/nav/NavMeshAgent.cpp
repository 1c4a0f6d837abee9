#include "engine/nav/NavMeshAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>

#include "engine/nav/NavMeshWorld.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"

namespace eng {

namespace {

// The crowd's path corridors hold this many polygons.
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 128;
// Closer than this to the end of the path counts as standing on it.
constexpr float kArriveEpsilon = 0.05f;
// How far past its stopping distance a halted agent may be pushed before it walks back.
constexpr float kResumeMargin = 0.25f;
// A transform farther than this from where the crowd last put it was moved from outside.
constexpr float kTeleportThreshold = 1e-3f;

float NonNegative(float v) { return Finite(v) && v > 0 ? v : 0.0f; }
Vec3 ToVec(const float* p) { return Vec3(p[0], p[1], p[2]); }

void ZeroVelocity(dtCrowdAgent* ag) {
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
}

}  // namespace

void NavMeshAgent::SetSpeed(float v) { speed_ = NonNegative(v); }
void NavMeshAgent::SetAcceleration(float v) { acceleration_ = NonNegative(v); }
void NavMeshAgent::SetAngularSpeed(float v) { angularSpeed_ = NonNegative(v); }
void NavMeshAgent::SetStoppingDistance(float v) {
  stoppingDistance_ = NonNegative(v);
  CheckArrival();
}
void NavMeshAgent::SetRadius(float v) { radius_ = std::max(0.01f, NonNegative(v)); }
void NavMeshAgent::SetHeight(float v) { height_ = std::max(0.01f, NonNegative(v)); }

NavMeshWorld* NavMeshAgent::Nav() const { return &NavMeshWorld::Of(world()); }

void NavMeshAgent::OnEnable() {
  // Content may hold values the setters would not accept.
  SetSpeed(speed_);
  SetAcceleration(acceleration_);
  SetAngularSpeed(angularSpeed_);
  stoppingDistance_ = NonNegative(stoppingDistance_);
  SetRadius(radius_);
  SetHeight(height_);
  if (!Finite(baseOffset_)) baseOffset_ = 0;
  Nav()->Register(this);
  registered_ = true;
  written_ = false;
}

void NavMeshAgent::OnDisable() {
  LeaveCrowd();
  if (auto* nav = world().FindService<NavMeshWorld>()) nav->Unregister(this);
  registered_ = false;
  hasDestination_ = false;
  hasPath_ = false;
  arrived_ = false;
}

bool NavMeshAgent::Place(Vec3 position) {
  NavMeshWorld* nav = Nav();
  std::uint64_t ref = 0;
  Vec3 onMesh;
  if (!Finite(position) || !nav->Nearest(position, kDestinationReach, ref, onMesh)) return false;
  LeaveCrowd();
  dtCrowdAgentParams params;
  std::memset(&params, 0, sizeof params);
  int index = nav->crowd()->addAgent(&onMesh.x, &params);
  if (index < 0) {
    if (!nav->warnedFull_) Log::Warning("Nav crowd is full; more agents stay off the mesh");
    nav->warnedFull_ = true;
    return false;
  }
  crowdIndex_ = index;
  ApplyParams(true);
  remainingValid_ = false;
  WriteTransform();
  return true;
}

void NavMeshAgent::LeaveCrowd() {
  if (crowdIndex_ >= 0)
    if (auto* nav = world().FindService<NavMeshWorld>())
      if (nav->crowd()) nav->crowd()->removeAgent(crowdIndex_);
  crowdIndex_ = -1;
  remainingValid_ = false;
  written_ = false;
}

void NavMeshAgent::ApplyParams(bool force) {
  if (crowdIndex_ < 0) return;
  // A halted agent keeps its move target (the crowd drops the path of an
  // agent without one) and simply gets no speed.
  const float maxSpeed = isStopped_ || arrived_ ? 0.0f : speed_;
  if (!force && maxSpeed == appliedSpeed_ && acceleration_ == appliedAccel_ && radius_ == appliedRadius_ &&
      height_ == appliedHeight_)
    return;
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof p);
  p.radius = radius_;
  p.height = height_;
  p.maxAcceleration = acceleration_;
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = radius_ * 12;
  p.pathOptimizationRange = radius_ * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  Nav()->crowd()->updateAgentParameters(crowdIndex_, &p);
  appliedSpeed_ = maxSpeed;
  appliedAccel_ = acceleration_;
  appliedRadius_ = radius_;
  appliedHeight_ = height_;
}

bool NavMeshAgent::SyncFromTransform() {
  const Vec3 feet = transform().position() - Vec3(0, baseOffset_, 0);
  if (crowdIndex_ < 0) {
    if (!Place(feet)) return false;
    if (hasDestination_) PlanPath();
    return true;
  }
  if (written_ && Distance(transform().position(), lastWritten_) > kTeleportThreshold) {
    // Moved from outside: follow it, or leave the crowd when it is off the mesh.
    if (!Place(feet)) {
      LeaveCrowd();
      return false;
    }
    if (hasDestination_) PlanPath();
  }
  return true;
}

bool NavMeshAgent::PlanPath() {
  hasPath_ = false;
  arrived_ = false;
  remainingValid_ = false;
  if (crowdIndex_ < 0 || !hasDestination_) return false;
  NavMeshWorld* nav = Nav();
  dtCrowd* crowd = nav->crowd();
  dtCrowdAgent* ag = crowd->getEditableAgent(crowdIndex_);
  std::uint64_t targetRef = 0;
  Vec3 target;
  dtPolyRef path[kMaxPath];
  int count = 0;
  dtStatus status = DT_FAILURE;
  if (nav->Nearest(requested_, kDestinationReach, targetRef, target))
    status = nav->query()->findPath(ag->corridor.getFirstPoly(), targetRef, ag->npos, &target.x, &nav->filter(), path,
                                    &count, kMaxPath);
  if (dtStatusFailed(status) || count == 0) {
    crowd->resetMoveTarget(crowdIndex_);
    return false;
  }
  const dtPolyRef last = path[count - 1];
  Vec3 end = target;
  if (last != targetRef) nav->query()->closestPointOnPoly(last, &target.x, &end.x, nullptr);
  ag->corridor.setCorridor(&end.x, path, count);
  ag->boundary.reset();
  ag->partial = last != targetRef;
  // A path cut short by its length keeps the real target, so the crowd extends
  // it on the way; an unreachable one aims at the nearest reachable point.
  const bool truncated = (status & DT_BUFFER_TOO_SMALL) != 0;
  ag->targetRef = truncated ? targetRef : last;
  dtVcopy(ag->targetPos, truncated ? &target.x : &end.x);
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  destination_ = end;
  hasPath_ = true;
  ApplyParams(false);
  CheckArrival();
  return true;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!registered_ || !Finite(target)) return false;
  if (!SyncFromTransform()) {
    hasDestination_ = false;
    hasPath_ = false;
    return false;
  }
  requested_ = target;
  hasDestination_ = true;
  ApplyParams(false);
  if (!PlanPath()) {
    hasDestination_ = false;
    return false;
  }
  return true;
}

Vec3 NavMeshAgent::destination() const { return hasPath() ? destination_ : transform().position(); }

float NavMeshAgent::remainingDistance() const {
  if (!hasPath()) return 0;
  if (remainingValid_) return remainingCache_;
  NavMeshWorld* nav = Nav();
  const dtCrowdAgent* ag = nav->crowd()->getAgent(crowdIndex_);
  const dtPathCorridor& c = ag->corridor;
  float pts[kMaxCorners * 3];
  int n = 0;
  float length = Distance(ToVec(c.getPos()), ToVec(c.getTarget()));
  if (c.getPathCount() > 0 &&
      dtStatusSucceed(nav->query()->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), pts,
                                                     nullptr, nullptr, &n, kMaxCorners)) &&
      n > 0) {
    length = 0;
    for (int i = 1; i < n; ++i) length += Distance(ToVec(pts + 3 * (i - 1)), ToVec(pts + 3 * i));
    if (n == kMaxCorners) length += Distance(ToVec(pts + 3 * (n - 1)), ToVec(c.getTarget()));
  }
  remainingCache_ = length;
  remainingValid_ = true;
  return length;
}

bool NavMeshAgent::pathPending() const {
  if (crowdIndex_ < 0) return false;
  unsigned char s = Nav()->crowd()->getAgent(crowdIndex_)->targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vec3 NavMeshAgent::velocity() const {
  if (crowdIndex_ < 0) return Vec3(0);
  return ToVec(Nav()->crowd()->getAgent(crowdIndex_)->vel);
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!registered_ || !Place(position)) return false;
  if (hasDestination_) PlanPath();
  return true;
}

void NavMeshAgent::CheckArrival() {
  if (!hasPath() || arrived_) return;
  dtCrowd* crowd = Nav()->crowd();
  dtCrowdAgent* ag = crowd->getEditableAgent(crowdIndex_);
  const float stop = stoppingDistance_;
  // The path is never shorter than the straight line, so most frames end here.
  const float straight = Distance(ToVec(ag->npos), ToVec(ag->corridor.getTarget()));
  if (straight >= stop && straight > kArriveEpsilon) return;
  const float remaining = remainingDistance();
  if (remaining >= stop && remaining > kArriveEpsilon) return;
  arrived_ = true;
  if (remaining <= kArriveEpsilon) {
    // Close enough to stand on the end point itself.
    float end[3];
    dtVcopy(end, ag->corridor.getTarget());
    ag->corridor.movePosition(end, Nav()->query(), &Nav()->filter());
    dtVcopy(ag->npos, ag->corridor.getPos());
    remainingCache_ = Distance(ToVec(ag->npos), ToVec(end));
    remainingValid_ = true;
  }
  ApplyParams(false);
  ZeroVelocity(ag);
  if (written_) WriteTransform();
}

void NavMeshAgent::WriteTransform(const Quat* rotation) {
  if (crowdIndex_ < 0) {
    if (rotation) transform().SetRotation(*rotation);
    return;
  }
  const dtCrowdAgent* ag = Nav()->crowd()->getAgent(crowdIndex_);
  const Vec3 p = ToVec(ag->npos) + Vec3(0, baseOffset_, 0);
  // Untouched transforms keep their version, so renderers skip resting agents.
  if (written_ && p == lastWritten_) {
    if (rotation) transform().SetRotation(*rotation);
    return;
  }
  // One write for both: a model's many parts are told once that they moved.
  if (rotation)
    transform().SetPositionAndRotation(p, *rotation);
  else
    transform().SetPosition(p);
  lastWritten_ = transform().position();
  written_ = true;
}

void NavMeshAgent::BeforeStep() {
  if (!SyncFromTransform()) return;
  ApplyParams(false);
  dtCrowdAgent* ag = Nav()->crowd()->getEditableAgent(crowdIndex_);
  if (isStopped_) ZeroVelocity(ag);
  // An agent without speed, and without any since its last step, can only be
  // given a zero velocity by the avoidance sampling: it is skipped, and keeps
  // its zero desired velocity. Standing crowds cost little that way.
  const bool still = ag->params.maxSpeed == 0 && ag->desiredSpeed == 0;
  if (still)
    ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  else
    ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
}

void NavMeshAgent::AfterStep(float dt) {
  if (crowdIndex_ < 0) return;
  dtCrowdAgent* ag = Nav()->crowd()->getEditableAgent(crowdIndex_);
  remainingValid_ = false;
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) hasPath_ = false;
  // Pushed out of its stopping distance by others, or given a shorter one:
  // walk on to the destination.
  if (arrived_ && hasPath_ && remainingDistance() > std::max(stoppingDistance_, kArriveEpsilon) + kResumeMargin) {
    arrived_ = false;
    ApplyParams(false);
  }
  CheckArrival();
  if (isStopped_) ZeroVelocity(ag);

  // Turned toward where it walks, unless resting.
  Vec3 flat(ag->vel[0], 0, ag->vel[2]);
  if (!updateRotation_ || dt <= 0 || glm::length(flat) < 0.05f) {
    WriteTransform();
    return;
  }
  const Quat current = transform().rotation();
  const Quat goal = LookRotation(flat);
  const float cosHalf = std::min(1.0f, std::fabs(glm::dot(current, goal)));
  const float angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
  const float step = angularSpeed_ * dt;
  const Quat turned = angle <= step ? goal : glm::slerp(current, goal, step / angle);
  WriteTransform(&turned);
}

void NavMeshAgent::OnMeshChanged() {
  crowdIndex_ = -1;
  written_ = false;
  if (!registered_) return;
  if (Place(transform().position() - Vec3(0, baseOffset_, 0)) && hasDestination_) PlanPath();
}

void NavMeshAgent::Reflect(FieldList<NavMeshAgent>& f) {
  f.Field("speed", &NavMeshAgent::speed_)
      .Field("acceleration", &NavMeshAgent::acceleration_)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed_)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance_)
      .Field("radius", &NavMeshAgent::radius_)
      .Field("height", &NavMeshAgent::height_)
      .Field("baseOffset", &NavMeshAgent::baseOffset_)
      .Field("updateRotation", &NavMeshAgent::updateRotation_);
}

}  // namespace eng
