#pragma once
// A stand-alone first-person walker for desktop or phone, with sprint,
// crouch, jump, head bob and a sprint field of view. The game's own player
// walks on the engine's first-person controller; this one lives only in
// its prototype scene. Its look sensitivity is kept in the preferences
// under "sensitivity".
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/runtime/Runtime.h"

namespace eng {
class CharacterController;
class Camera;
class Slider;
}  // namespace eng

enum class PlatformType { desktop = 0, mobile = 1 };

class PlayerMovement : public eng::Component {
 public:
  static constexpr const char* kSensitivityKey = "sensitivity";

  PlatformType platformType = PlatformType::desktop;
  // The on-screen stick by its control name (mobile movement).
  std::string stickName = "Move Stick";
  eng::Handle<eng::CharacterController> _controller;
  eng::Handle<eng::Camera> _playerCamera;
  eng::Handle<eng::Slider> _sliderSensitivity;
  eng::Handle<eng::GameObject> _joint;

  eng::KeyCode sprintKey;
  eng::KeyCode jumpKey;
  eng::KeyCode crouchKey;

  float walkSpeed = 2;
  float sprintSpeed = 1;
  float gravity = 9.8f;
  int jumpForce = 2;
  bool isWalking = false;
  bool isSprint = false;
  bool isJump = false;
  bool isGrounded = false;
  eng::Vec3 playerVelocity{0, 0, 0};

  float mouseSensitivity = 2;
  float maxLookAngle = 50;
  float yaw = 0;
  float pitch = 0;

  float sprintFov = 70;
  float fovStepTime = 5;
  float defaultFov = 60;

  int GroundLayer = ~0;
  float raycastDistance = 1;

  bool isEnableCrouch = true;
  float crouchHeight = 0.5f;
  // Multiplies the walking speed while crouched; 0 or less leaves it alone.
  float speedReduction = 0.5f;
  bool isCrouched = false;

  bool isEnableHeadBob = true;
  float bobWalk = 10;
  float bobSprint = 14;
  eng::Vec3 bobAmount{0, 0.05f, 0};
  eng::Vec3 jointDefaultPos{0, 0, 0};
  float bobSpeed = 10;
  float timer = 0;

  PlayerMovement();

  void Jump();
  void PlayerSprint(bool value);
  void ChangeSensitivity();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  static void Reflect(eng::FieldList<PlayerMovement>& f);

 private:
  void SetCrouch(bool crouched);
  void StartSprint() { PlayerSprint(true); }
  void StopSprint() { PlayerSprint(false); }
};

DINO_ENUM_NAMES(PlatformType, "desktop", "mobile")
