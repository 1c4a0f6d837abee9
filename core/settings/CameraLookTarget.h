#pragma once
// What the settings need of the scene's player: the camera look
// sensitivity. The player manager implements it.
class CameraLookTarget {
 public:
  virtual ~CameraLookTarget() = default;
  virtual void SetCameraLook(float percent) = 0;
};
