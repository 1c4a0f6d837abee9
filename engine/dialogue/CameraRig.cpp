#include "engine/dialogue/CameraRig.h"

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace eng {

namespace {
unsigned long long nextOrder = 0;
std::vector<VirtualCamera*> enabledCameras;

void Forget(VirtualCamera* v) { std::erase(enabledCameras, v); }
}  // namespace

VirtualCamera::~VirtualCamera() { Forget(this); }

void VirtualCamera::OnEnable() {
  order_ = ++nextOrder;
  Forget(this);
  enabledCameras.push_back(this);
}

void VirtualCamera::OnDisable() {
  order_ = 0;
  Forget(this);
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return enabledCameras; }

VirtualCamera* CameraRig::LiveCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : VirtualCamera::Enabled()) {
    if (&v->world() != &world() || !v->isActiveAndEnabled()) continue;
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
  if (!overriding_) {
    savedPosition_ = transform().localPosition();
    savedRotation_ = transform().localRotation();
    savedFov_ = cam ? cam->fieldOfView : 0;
    overriding_ = true;
  }
  transform().SetPositionAndRotation(live->transform().position(), live->transform().rotation());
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
