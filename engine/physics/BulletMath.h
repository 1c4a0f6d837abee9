#pragma once
// Conversions between our glm types and Bullet's. Internal to the physics
// module: nothing outside engine/physics includes Bullet.
#include <btBulletDynamicsCommon.h>

#include "engine/runtime/Math.h"

namespace eng::bullet {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace eng::bullet
