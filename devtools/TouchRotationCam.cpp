/*
 * Turns the look axes into accumulated pitch and yaw and writes them to the camera rig and the
 * player each frame. Start takes the sensitivity from the preferences through the slider, and
 * ChangeSensitivity takes it from the slider and stores it again, so the slider is the link
 * between the saved value and the turning speed.
 */
#include "devtools/TouchRotationCam.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Slider.h"

void TouchRotationCam::Awake() {
  // The first component to wake keeps the handle; a later one leaves it alone while the first is
  // alive.
  if (!Instance) Instance.Reset(this);
}

void TouchRotationCam::Start() {
  eng::PlayerPrefs& prefs = eng::PlayerPrefs::Get();
  if (!prefs.HasKey(kSensitivityKey) || !SliderSensitivity) return;
  const std::string text = prefs.GetString(kSensitivityKey);
  char* end = nullptr;
  const float stored = std::strtof(text.c_str(), &end);
  // Text that is not a finite number above zero leaves the scene's sensitivity in place: "abc"
  // stops at its first character, and "0.000000" would freeze the camera.
  if (end == text.c_str() || !std::isfinite(stored) || stored <= 0) return;
  // The camera turns at the kept value the slider shows, not at the
  // scene's default.
  SliderSensitivity->SetValueWithoutNotify(stored);
  sensitivity = SliderSensitivity->value();
}

void TouchRotationCam::Update() {
  eng::Input& input = eng::Input::Get();
  const float dt = eng::Time::deltaTime();
  // Subtracted, so a positive Look Y lowers the pitch: an axis of 1 at sensitivity 30 over 0.02 s
  // takes off 0.6 degrees.
  xrotate -= input.GetAxis("Look Y") * sensitivity * dt;
  yrotate += input.GetAxis("Look X") * sensitivity * dt;
  if (VCamera) VCamera->transform().SetLocalEulerAngles({xrotate, yrotate, 0});
  // The player gets the yaw alone, so its body stays upright while the camera pitches.
  if (PlayerTransform) PlayerTransform->transform().SetLocalEulerAngles({0, yrotate, 0});
}

void TouchRotationCam::ChangeSensitivity() {
  if (!SliderSensitivity) return;
  sensitivity = SliderSensitivity->value();
  SaveSensitivitasValue();
}

void TouchRotationCam::SaveSensitivitasValue() {
  if (!SliderSensitivity) return;
  eng::PlayerPrefs& prefs = eng::PlayerPrefs::Get();
  prefs.SetString(kSensitivityKey, std::to_string(SliderSensitivity->value()));
  prefs.Save();
}

void TouchRotationCam::Reflect(eng::FieldList<TouchRotationCam>& f) {
  f.Field("SliderSensitivity", &TouchRotationCam::SliderSensitivity)
      .Field("PlayerTransform", &TouchRotationCam::PlayerTransform)
      .Field("VCamera", &TouchRotationCam::VCamera)
      .Field("sensitivity", &TouchRotationCam::sensitivity)
      .Field("rotateCowPower", &TouchRotationCam::rotateCowPower)
      .Callable("ChangeSensitivity", &TouchRotationCam::ChangeSensitivity)
      .Callable("SaveSensitivitasValue", &TouchRotationCam::SaveSensitivitasValue);
}
