#pragma once
// A virtual camera takes over the view while its object is enabled: the
// rig on the main camera's object moves the camera to the live virtual
// camera with the highest priority (the one enabled last on a tie) and
// puts it back where it was, in its parent's space, once none is live, so
// a camera under the player's head follows the head again.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/World.h"

namespace eng {

class VirtualCamera : public Component {
 public:
  int priority = 10;
  float fieldOfView = 0;  // 0 keeps the camera's own

  void OnEnable() override;
  void OnDisable() override;
  unsigned long long enabledOrder() const { return order_; }

  static void Reflect(FieldList<VirtualCamera>& f) {
    f.Field("priority", &VirtualCamera::priority).Field("fieldOfView", &VirtualCamera::fieldOfView);
  }

 private:
  unsigned long long order_ = 0;
};

// The virtual cameras enabled in one world: the rig looks through these
// each frame rather than through every object of the scene.
class VirtualCameras : public WorldService {
 public:
  explicit VirtualCameras(World&) {}
  std::vector<VirtualCamera*> enabled;
};

class CameraRig : public Component {
 public:
  // The live virtual camera now framing the view; null when none.
  VirtualCamera* LiveCamera() const;
  bool overriding() const { return overriding_; }
  // Applies the live camera at once (LateUpdate does it every frame).
  void Apply();

  void LateUpdate() override { Apply(); }
  void OnDisable() override;

  static void Reflect(FieldList<CameraRig>&) {}

 private:
  void Release();
  bool overriding_ = false;
  Vec3 savedPosition_{};
  Quat savedRotation_{};
  float savedFov_ = 0;
};

}  // namespace eng
