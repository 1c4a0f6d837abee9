#pragma once
// A touch look camera for the prototype controller: the look axes turn the
// camera rig (pitch and yaw) and the player (yaw), with no clamp. Its
// sensitivity is kept in the preferences under "sensitivitas".
#include "engine/runtime/Runtime.h"

namespace eng {
class Slider;
}

class TouchRotationCam : public eng::Component {
 public:
  static constexpr const char* kSensitivityKey = "sensitivitas";
  static inline eng::Handle<TouchRotationCam> Instance;

  eng::Handle<eng::Slider> SliderSensitivity;
  eng::Handle<eng::GameObject> PlayerTransform;
  eng::Handle<eng::GameObject> VCamera;
  float sensitivity = 30;
  float xrotate = 0;
  float yrotate = 0;
  int rotateCowPower = 0;

  void ChangeSensitivity();
  void SaveSensitivitasValue();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Reflect(eng::FieldList<TouchRotationCam>& f);
};
