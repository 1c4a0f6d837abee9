#pragma once
// A character that walks the nav mesh. The crowd (NavMeshWorld) moves it in
// the PostUpdate phase with game time and writes its transform; the agent
// stands on the mesh surface (plus baseOffset).
//
// Destinations are projected onto the mesh (up to kDestinationReach away)
// and the path is found at once, so remainingDistance and hasPath are right
// in the same frame as SetDestination. The agent halts as soon as its
// remaining path is shorter than the stopping distance; with a stopping
// distance of 0 it halts on the destination itself and reads 0 remaining.
// A halted agent keeps its path: pushed well outside its stopping distance
// (or given a shorter one) it walks on.
//
// With no path (no destination yet, an unreachable or off-mesh destination,
// or the agent itself off the mesh) remainingDistance is 0 and hasPath false.
//
// Moving the transform from outside is a teleport: the agent is put back on
// the mesh there and keeps walking to its destination. A transform moved
// off the mesh takes the agent out of the crowd until it is near the mesh
// again. Disabling the component or its object removes the agent from the
// crowd and forgets its destination.
#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

class NavMeshWorld;

class NavMeshAgent : public Component {
 public:
  // How far from the mesh a destination or the agent's own position may lie
  // (half sizes of the search box: across, up and down, across).
  static constexpr Vec3 kDestinationReach{5.0f, 4.0f, 5.0f};

  float speed() const { return speed_; }
  void SetSpeed(float v);
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float v);
  float angularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float v);
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float v);  // negative values clamp to 0
  float radius() const { return radius_; }
  void SetRadius(float v);
  float height() const { return height_; }
  void SetHeight(float v);
  float baseOffset() const { return baseOffset_; }
  void SetBaseOffset(float v) { baseOffset_ = v; }
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool v) { updateRotation_ = v; }

  bool isStopped() const { return isStopped_; }
  // A stopped agent stands still at once but keeps its path and destination.
  void SetIsStopped(bool v) { isStopped_ = v; }

  // False (and no path) when the destination or the agent is not near the mesh.
  bool SetDestination(Vec3 target);
  // The destination on the mesh; the agent's own position when it has none.
  Vec3 destination() const;
  float remainingDistance() const;
  // True only while the crowd re-plans a path that became invalid.
  bool pathPending() const;
  bool hasPath() const { return hasPath_ && crowdIndex_ >= 0; }
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  Vec3 velocity() const;
  // Moves the agent (and its transform) onto the mesh at `position` and
  // re-plans to its destination. False, with nothing changed, off the mesh.
  bool Warp(Vec3 position);

  static void Reflect(FieldList<NavMeshAgent>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshWorld;

  NavMeshWorld* Nav() const;
  // Adds the agent to the crowd at `position` projected onto the mesh.
  bool Place(Vec3 position);
  void LeaveCrowd();
  // Follows a transform moved from outside and places an agent not yet in
  // the crowd; false when the agent is off the mesh afterwards.
  bool SyncFromTransform();
  bool PlanPath();
  void ApplyParams(bool force);
  void CheckArrival();
  void BeforeStep();
  void AfterStep(float dt);
  void OnMeshChanged();
  // Puts the transform where the crowd has the agent, turned to `rotation` when given.
  void WriteTransform(const Quat* rotation = nullptr);

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float baseOffset_ = 0.0f;
  bool updateRotation_ = true;
  bool isStopped_ = false;

  int crowdIndex_ = -1;
  bool registered_ = false;
  bool hasDestination_ = false;  // a destination was set and not forgotten
  bool hasPath_ = false;
  bool arrived_ = false;
  Vec3 requested_{0};    // as asked for
  Vec3 destination_{0};  // on the mesh
  Vec3 lastWritten_{0};
  bool written_ = false;
  // Parameters last handed to the crowd.
  float appliedSpeed_ = -1, appliedAccel_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
  mutable float remainingCache_ = 0;
  mutable bool remainingValid_ = false;
};

}  // namespace eng
