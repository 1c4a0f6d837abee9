/*
 * Runs a first-person walker in two parts: Update handles keys, look, head bob, the ground probe
 * and field of view, and FixedUpdate moves the controller. Update sets isJump and isGrounded for
 * FixedUpdate, which clears the jump and reports isWalking back for the bob. Sprint and crouch
 * both alter walkSpeed in place, so each change must be undone exactly once.
 */
#include "devtools/PlayerMovement.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Slider.h"

namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Preferences hold the number as text. A missing key, text that does not start with a number, and
// infinity or NaN all give the fallback; trailing characters are ignored, so "1.5x" reads as 1.5.
float ReadFloatPref(const char* key, float fallback) {
  eng::PlayerPrefs& prefs = eng::PlayerPrefs::Get();
  if (!prefs.HasKey(key)) return fallback;
  const std::string text = prefs.GetString(key);
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  return end != text.c_str() && std::isfinite(v) ? v : fallback;
}

}  // namespace

PlayerMovement::PlayerMovement()
    : sprintKey(eng::keys::LeftShift), jumpKey(eng::keys::Space), crouchKey(eng::keys::LeftControl) {}

void PlayerMovement::Start() {
  if (_sliderSensitivity) {
    mouseSensitivity = ReadFloatPref(kSensitivityKey, 0);
    _sliderSensitivity->SetValueWithoutNotify(mouseSensitivity);
  }
  // Taken before Update starts easing the field of view, so there is a resting value to return to
  // after a sprint.
  if (_playerCamera) defaultFov = _playerCamera->fieldOfView;
}

void PlayerMovement::Jump() {
  if (!isGrounded) return;
  if (isCrouched) SetCrouch(false);
  isJump = true;
}

void PlayerMovement::PlayerSprint(bool value) {
  // Standing up has to come before the bonus changes. From walkSpeed 2, crouching gives 1;
  // standing restores 2 and sprinting makes 3. Adding the bonus while crouched would give 2, and
  // standing would then turn that into 4.
  if (isCrouched) SetCrouch(false);
  // The bonus is added once: a second press while sprinting (or a release
  // while walking) must not stack or remove it twice.
  if (value == isSprint) return;
  isSprint = value;
  walkSpeed += value ? sprintSpeed : -sprintSpeed;
}

void PlayerMovement::ChangeSensitivity() {
  if (!_sliderSensitivity) return;
  mouseSensitivity = _sliderSensitivity->value();
  eng::PlayerPrefs& prefs = eng::PlayerPrefs::Get();
  prefs.SetString(kSensitivityKey, std::to_string(mouseSensitivity));
  prefs.Save();
}

void PlayerMovement::SetCrouch(bool crouched) {
  if (crouched == isCrouched) return;
  isCrouched = crouched;
  // A reduction of 0 would zero the speed for good (and divide by it on
  // the way back up), so it counts as no reduction.
  const bool reduces = speedReduction > 0;
  // Both directions use the same crouchHeight and speedReduction, so neither may change while
  // crouched, or the original height and speed would not come back.
  if (crouched) {
    if (_controller) _controller->height -= crouchHeight;
    if (reduces) walkSpeed *= speedReduction;
  } else {
    if (_controller) _controller->height += crouchHeight;
    if (reduces) walkSpeed /= speedReduction;
  }
}

void PlayerMovement::Update() {
  eng::Input& input = eng::Input::Get();
  const float dt = eng::Time::deltaTime();
  if (input.GetKeyDown(jumpKey)) isJump = true;
  if (isEnableCrouch && input.GetKeyDown(crouchKey)) SetCrouch(!isCrouched);
  if (input.GetKeyDown(sprintKey))
    PlayerSprint(true);
  else if (input.GetKeyUp(sprintKey))
    PlayerSprint(false);

  // Look: the engine's look axes carry mouse motion on desktop and the
  // look-area drag on touch screens.
  const float x = input.GetAxis("Look X");
  const float y = input.GetAxis("Look Y");
  yaw = transform().localEulerAngles().y + x * mouseSensitivity;
  // Yaw turns the whole body, so FixedUpdate's forward follows the view, while pitch turns only
  // the camera and walking stays level. Pitch is limited to maxLookAngle: 49 moved by 2 stops at
  // 50.
  pitch -= mouseSensitivity * y;
  pitch = std::fmax(-maxLookAngle, std::fmin(maxLookAngle, pitch));
  transform().SetLocalEulerAngles({0, yaw, 0});
  if (_playerCamera) _playerCamera->transform().SetLocalEulerAngles({pitch, 0, 0});

  if (isEnableHeadBob && _joint) {
    eng::Transform& joint = _joint->transform();
    if (isWalking) {
      // The offset is measured from jointDefaultPos, so it cannot drift. At bobSpeed 10 one full
      // swing takes about 0.63 s, at 14 about 0.45 s.
      bobSpeed = isSprint ? bobSprint : bobWalk;
      timer += dt * bobSpeed;
      joint.SetLocalPosition(jointDefaultPos + bobAmount * std::sin(timer));
    } else {
      timer = 0;
      const float t = Clamp01(dt * bobSpeed);
      const eng::Vec3 p = joint.localPosition();
      joint.SetLocalPosition(p + (jointDefaultPos - p) * t);
    }
  }

  // The ray starts at the transform's position, so raycastDistance must reach from there past the
  // feet.
  isGrounded = eng::Physics::Raycast(transform().position(), eng::Vec3(0, -1, 0), raycastDistance, GroundLayer);

  if (_playerCamera) {
    const float target = isSprint ? sprintFov : defaultFov;
    // A share of the remaining gap per frame: with fovStepTime 5 and dt 0.02 it is a tenth, so 60
    // moves to 61 on the way to 70. The clamp prevents overshoot on long frames.
    const float t = Clamp01(fovStepTime * dt);
    _playerCamera->fieldOfView += (target - _playerCamera->fieldOfView) * t;
  }
}

void PlayerMovement::FixedUpdate() {
  const float step = eng::Time::fixedDeltaTime();
  float h = 0, v = 0;
  if (platformType == PlatformType::desktop) {
    h = eng::Input::Get().GetAxis("Horizontal");
    v = eng::Input::Get().GetAxis("Vertical");
  } else if (const eng::OnScreenStick* stick = eng::Input::Get().FindStick(stickName)) {
    h = stick->value().x;
    v = stick->value().y;
  }
  const eng::Vec3 d = transform().right() * h + transform().forward() * v;
  const eng::Vec3 walk = d * walkSpeed;
  if (_controller) _controller->Move(walk * walkSpeed * step);

  if (isGrounded && isJump) {
    // gravity is a positive amount here, subtracted in the air. With 9.8 and jumpForce 2 the
    // take-off speed is about 4.4. fmax keeps a negative product from giving NaN.
    playerVelocity.y = std::sqrt(std::fmax(0.0f, gravity * static_cast<float>(jumpForce)));
    isJump = false;
  } else if (!isGrounded) {
    playerVelocity.y -= gravity * step;
  }
  if (_controller) _controller->Move(playerVelocity * step);

  if (platformType == PlatformType::desktop)
    isWalking = walk.x != 0 || (walk.z != 0 && isGrounded);
  else
    isWalking = walk.z > 0.1f || walk.x > 0.1f || walk.x < -0.1f || (walk.z < -0.1f && isGrounded);
}

// Sprint is exposed as two callables without arguments, since PlayerSprint needs a bool.
void PlayerMovement::Reflect(eng::FieldList<PlayerMovement>& f) {
  f.Field("platformType", &PlayerMovement::platformType)
      .Field("stickName", &PlayerMovement::stickName)
      .Field("_controller", &PlayerMovement::_controller)
      .Field("_playerCamera", &PlayerMovement::_playerCamera)
      .Field("_sliderSensitivity", &PlayerMovement::_sliderSensitivity)
      .Field("_joint", &PlayerMovement::_joint)
      .Field("walkSpeed", &PlayerMovement::walkSpeed)
      .Field("sprintSpeed", &PlayerMovement::sprintSpeed)
      .Field("gravity", &PlayerMovement::gravity)
      .Field("jumpForce", &PlayerMovement::jumpForce)
      .Field("mouseSensitivity", &PlayerMovement::mouseSensitivity)
      .Field("maxLookAngle", &PlayerMovement::maxLookAngle)
      .Field("sprintFov", &PlayerMovement::sprintFov)
      .Field("fovStepTime", &PlayerMovement::fovStepTime)
      .Field("GroundLayer", &PlayerMovement::GroundLayer)
      .Field("raycastDistance", &PlayerMovement::raycastDistance)
      .Field("isEnableCrouch", &PlayerMovement::isEnableCrouch)
      .Field("crouchHeight", &PlayerMovement::crouchHeight)
      .Field("speedReduction", &PlayerMovement::speedReduction)
      .Field("isEnableHeadBob", &PlayerMovement::isEnableHeadBob)
      .Field("bobWalk", &PlayerMovement::bobWalk)
      .Field("bobSprint", &PlayerMovement::bobSprint)
      .Field("bobAmount", &PlayerMovement::bobAmount)
      .Field("jointDefaultPos", &PlayerMovement::jointDefaultPos)
      .Callable("Jump", &PlayerMovement::Jump)
      .Callable("StartSprint", &PlayerMovement::StartSprint)
      .Callable("StopSprint", &PlayerMovement::StopSprint)
      .Callable("ChangeSensitivity", &PlayerMovement::ChangeSensitivity);
}
