#pragma once
// Physics queries and settings on the current world, in the form game code
// expects. Layers are GameObject::layer (0..31); a layer mask has bit n set
// for layer n. Queries see objects where their transforms are now.
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Math.h"

namespace eng {

class Collider;

enum class QueryTriggerInteraction {
  UseGlobal,  // Physics::queriesHitTriggers decides
  Ignore,
  Collide,
};

class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Whether queries include trigger colliders unless told otherwise.
  static bool queriesHitTriggers;

  // Closest hit along the ray; a collider the ray starts inside is not hit.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = AllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity, int layerMask = AllLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first, one per collider.
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = Infinity,
                                            int layerMask = AllLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere / box, each once.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = Quat(1, 0, 0, 0),
                                           int layerMask = AllLayers,
                                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // OverlapSphere kept to the colliders of objects with the tag, at a cost
  // that grows with those alone.
  static std::vector<Collider*> OverlapSphereWithTag(Vec3 center, float radius, const std::string& tag,
                                                     int layerMask = AllLayers,
                                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  static Vec3 gravity();
  static void SetGravity(Vec3 g);

  // The layer collision matrix (a project setting shared by every world).
  // Pairs of ignored layers neither collide nor report triggers.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void ResetLayerCollisionMatrix();

  // Brings the simulation in line with transforms moved since the last step.
  static void SyncTransforms();
};

}  // namespace eng
