#pragma once
// The player's first-person walker: reads the move axes ("Horizontal",
// "Vertical") and the look axes ("Look X", "Look Y") from engine/input,
// walks the object's CharacterController under gravity, turns the body
// (yaw) and the camera (pitch), and forwards the fire button to whatever
// tool currently holds the shot button.
//
// The head pivot is left where the game puts it (riding moves it); the
// controller only turns the camera under it.
#include <functional>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

namespace eng {

class CharacterController;

// The selected tool's answer to the fire button.
struct ShotButton {
  std::function<void()> onPress;
  std::function<void()> onRelease;
  explicit operator bool() const { return onPress || onRelease; }
};

class FirstPersonController : public Component {
 public:
  // When false the player can neither move nor look (gravity still acts).
  bool playerCanMove = true;
  float walkSpeed = 4.0f;        // metres per second at full stick
  float lookSensitivity = 2.0f;  // degrees per unit of look axis
  // Look on or off on its own (off while an ad plays).
  bool lookEnabled = true;
  float maxLookAngle = 80.0f;  // degrees up and down
  float gravity = 9.81f;
  // The virtual button that shoots.
  std::string fireButton = "Fire";
  // Head pivot (moved by riding) and the camera under it, which pitches;
  // without a camera the head itself pitches.
  Handle<GameObject> head;
  Handle<GameObject> camera;

  // Hands the fire button to a tool. A press still held on the old tool is
  // released first; the new one hears of the next press.
  void SetShotButton(ShotButton button);
  const ShotButton& shotButton() const { return shot_; }
  // Fire-button edges; Update calls them from input, on-screen buttons may too.
  void PressShot();
  void ReleaseShot();

  float pitch() const { return pitch_; }
  bool isGrounded() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  static void Reflect(FieldList<FirstPersonController>& f);

 private:
  void Look(float dx, float dy);
  void Walk(float h, float v, float dt);
  Transform* PitchTarget() const;

  ShotButton shot_;
  bool shotHeld_ = false;
  float pitch_ = 0;
  float verticalSpeed_ = 0;
  bool warnedNoController_ = false;
};

}  // namespace eng
