/*
 * Builds the objects that physics tests share: boxes with only a collider, which act as fixed
 * scenery or triggers, and balls with a collider and a Rigidbody, which can move.
 */
#pragma once
// Small helpers for building physics scenes in tests.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/World.h"

namespace physics_test {

using namespace eng;

// To make the box movable, add a Rigidbody to the returned object.
inline GameObject* MakeBox(World& w, const std::string& name, Vec3 pos, Vec3 size = Vec3(1), bool trigger = false,
                           int layer = 0) {
  GameObject* go = w.CreateGameObject(name);
  go->SetLayer(layer);
  go->transform().SetPosition(pos);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

// Gravity is left at the body's default, so turn it off before stepping if the ball should float.
inline GameObject* MakeBall(World& w, const std::string& name, Vec3 pos, float radius, float mass = 1.0f) {
  GameObject* go = w.CreateGameObject(name);
  go->transform().SetPosition(pos);
  go->AddComponent<SphereCollider>()->radius = radius;
  go->AddComponent<Rigidbody>()->mass = mass;
  return go;
}

// Fifty steps make one second.
constexpr float kDt = 0.02f;

}  // namespace physics_test
