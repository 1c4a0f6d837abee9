/*
 * Keeps a world's enabled virtual cameras in one list and drives the rig's own transform and field
 * of view from the winner. Apply picks that winner afresh on each call; the first call to find one
 * saves the rig's pose, and Release puts it back once.
 */
#include "engine/dialogue/CameraRig.h"

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace eng {

namespace {
unsigned long long nextOrder = 0;
}

void VirtualCamera::OnEnable() {
  order_ = ++nextOrder;
  world().Service<VirtualCameras>().enabled.push_back(this);
}

void VirtualCamera::OnDisable() {
  order_ = 0;
  std::erase(world().Service<VirtualCameras>().enabled, this);
}

VirtualCamera* CameraRig::LiveCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : world().Service<VirtualCameras>().enabled) {
    if (!v->isActiveAndEnabled()) continue;
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->enabledOrder() > best->enabledOrder()))
      best = v;
  }
  return best;
}

void CameraRig::Apply() {
  VirtualCamera* live = LiveCamera();
  Camera* cam = GetComponent<Camera>();
  if (!live) {
    Release();
    return;
  }
  // Saved only on takeover: a later save would store a virtual camera's pose as the one to return
  // to.
  if (!overriding_) {
    savedPosition_ = transform().localPosition();
    savedRotation_ = transform().localRotation();
    savedFov_ = cam ? cam->fieldOfView : 0;
    overriding_ = true;
  }
  transform().SetPositionAndRotation(live->transform().position(), live->transform().rotation());
  // Falls back to the saved value because an earlier live camera may have changed the current one.
  if (cam) cam->fieldOfView = live->fieldOfView > 0 ? live->fieldOfView : savedFov_;
}

void CameraRig::Release() {
  if (!overriding_) return;
  overriding_ = false;
  transform().SetLocalPosition(savedPosition_);
  transform().SetLocalRotation(savedRotation_);
  if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = savedFov_;
}

void CameraRig::OnDisable() { Release(); }

}  // namespace eng
