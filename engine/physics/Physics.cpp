/*
 * Static front for physics queries and settings. Queries resolve the trigger option to a plain
 * bool and go to the physics service of the current world. The layer matrix and the global trigger
 * default are process-wide instead, shared by every world. Each change to the matrix also raises a
 * version number, so code that keeps results based on it can tell they are stale.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/physics/PhysicsInternal.h"
#include "engine/runtime/Log.h"

namespace eng {

namespace {
// Row a, bit b: layers a and b collide.
std::array<std::uint32_t, 32> g_matrix = [] {
  std::array<std::uint32_t, 32> m;
  // All bits set: every layer collides with every other, and with itself, until told otherwise.
  m.fill(~0u);
  return m;
}();
unsigned g_matrixVersion = 1;

// Looked up on each call, so a change of current world takes effect at once.
PhysicsWorld& Current() { return World::Current().Service<PhysicsWorld>(); }

bool WithTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}
}  // namespace

bool Physics::queriesHitTriggers = true;

// Keeps layers usable as a row index and a shift count, since shifting 32 bits by 32 or more is
// undefined. Layer 40 or -1 becomes 0. Only the first bad layer is logged, later ones pass
// silently.
int SafeLayer(int layer) {
  if (layer >= 0 && layer < 32) return layer;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning("Layer " + std::to_string(layer) + " is outside 0..31; treating it as layer 0");
  }
  return 0;
}

bool LayersCollide(int a, int b) { return (g_matrix[SafeLayer(a)] >> SafeLayer(b)) & 1u; }
unsigned LayerMatrixVersion() { return g_matrixVersion; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  int a = SafeLayer(layerA), b = SafeLayer(layerB);
  if (ignore) {
    // Both halves are written to keep the matrix symmetric, so LayersCollide may take its
    // arguments in either order. Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    g_matrix[a] &= ~(1u << b);
    g_matrix[b] &= ~(1u << a);
  } else {
    g_matrix[a] |= 1u << b;
    g_matrix[b] |= 1u << a;
  }
  // Raised even when the bits were already as asked.
  ++g_matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !LayersCollide(layerA, layerB); }

void Physics::ResetLayerCollisionMatrix() {
  g_matrix.fill(~0u);
  ++g_matrixVersion;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return Current().Raycast(origin, direction, maxDistance, layerMask, WithTriggers(q), &hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // The null hit pointer marks a caller that only wants a yes or no.
  return Current().Raycast(origin, direction, maxDistance, layerMask, WithTriggers(q), nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  return Current().RaycastAll(origin, direction, maxDistance, layerMask, WithTriggers(q));
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggerInteraction q) {
  return Current().OverlapSphere(center, radius, layerMask, WithTriggers(q));
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask,
                                           QueryTriggerInteraction q) {
  return Current().OverlapBox(center, halfExtents, orientation, layerMask, WithTriggers(q));
}

std::vector<Collider*> Physics::OverlapSphereWithTag(Vec3 center, float radius, const std::string& tag, int layerMask,
                                                     QueryTriggerInteraction q) {
  return Current().OverlapSphereWithTag(center, radius, tag, layerMask, WithTriggers(q));
}

Vec3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(Vec3 g) { Current().SetGravity(g); }
void Physics::SyncTransforms() { Current().Sync(); }

}  // namespace eng
