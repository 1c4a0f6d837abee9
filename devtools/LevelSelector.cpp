/*
 * Drives the prototype character, its follow camera and its level markers. Each Update reads the
 * movement axes, fades the horizontal velocity, then hands over to Locomotion or Climbing
 * according to characterState, which the trigger callbacks switch. Walking moves straight from
 * input, while jumps, gravity and ladder pushes go through the shared velocity that lasts between
 * frames. SmoothDamp serves both the body's turning and the camera, each with its own stored
 * velocity.
 */
#include "devtools/LevelSelector.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace {

constexpr const char* kClimbable = "climbable";
constexpr const char* kSwimmable = "swimmable";

// Signed shortest turn in degrees, within -180 to 180. fmod keeps the sign of the difference, so
// both wraps are needed: from 350 to 10 it gives -340, which becomes 20.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The usual closed-form approximation of a critically damped spring.
  smoothTime = std::fmax(0.0001f, smoothTime);
  // For current 0, target 10, velocity 0, smoothTime 0.25 and dt 0.02, omega is 8 and exp about
  // 0.852, so out is about 0.11 and velocity about 10.9. With dt 0, exp is 1 and temp 0, so the
  // value stays put.
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    // Landing exactly on the target also makes the velocity below 0, so no leftover speed carries
    // the next call beyond it.
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  // The target is restated relative to current, so the result can leave 0 to 360: going from 350
  // to 10 heads for 370.
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, dt);
}

bool LevelPlayerController::Grounded() const { return cc && cc->isGrounded(); }

void LevelPlayerController::MoveBy(eng::Vec3 delta) {
  if (cc)
    cc->Move(delta);
  else
    transform().Translate(delta);
}

void LevelPlayerController::SetWalking(bool on) {
  walking = on;
  if (anim) anim->SetBool(walkingAnimParam, on);
}

void LevelPlayerController::Update() {
  const float dt = eng::Time::deltaTime();
  eng::Input& input = eng::Input::Get();
  eng::Vec3 raw(input.GetAxisRaw("Horizontal"), 0, input.GetAxisRaw("Vertical"));
  const float len = std::sqrt(raw.x * raw.x + raw.z * raw.z);
  eng::Vec3 direction = len > 0.00001f ? raw * (1.0f / len) : eng::Vec3(0, 0, 0);

  // Clamped to 1 so that a frame longer than 0.125 s stops the drift instead of reversing it. y is
  // left to gravity and the states.
  const float decay = std::fmin(1.0f, std::fmax(0.0f, dt * 8));
  velocity.x += (0 - velocity.x) * decay;
  velocity.z += (0 - velocity.z) * decay;

  switch (characterState) {
    case CharacterState::Normal:
      Locomotion(false, direction, dt);
      break;
    case CharacterState::Swimming:
      Locomotion(true, direction, dt);
      break;
    case CharacterState::Climbing:
      Climbing(raw, dt);
      break;
  }
}

void LevelPlayerController::Locomotion(bool swimming, eng::Vec3 direction, float dt) {
  const bool grounded = Grounded();
  // Without this, gravity would keep adding up while standing, and the character would drop at
  // high speed from the next ledge.
  if (grounded && velocity.y < 0) velocity.y = swimming ? 0.0f : -2.0f;

  const float len = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  if (len >= 0.1f) {
    eng::Camera* cam = eng::Camera::main();
    const float camYaw = cam ? cam->transform().eulerAngles().y : 0.0f;
    // Our forward is -z and yaw turns counter-clockwise seen from above,
    // so the input's angle from "up the screen" enters negated.
    const float targetYaw = -std::atan2(direction.x, direction.z) * eng::Mathf::Rad2Deg + camYaw;
    const float bodyYaw = transform().eulerAngles().y;
    const float yaw = SmoothDampAngle(bodyYaw, targetYaw, turnSmoothVel, turnSmoothTime, dt);
    transform().SetEulerAngles({0, yaw, 0});
    // Movement follows targetYaw, not the smoothed yaw, so the character goes the requested way at
    // once while the body is still turning.
    const eng::Vec3 heading = eng::QuatFromEuler({0, targetYaw, 0}) * eng::Vec3(0, 0, -1);
    MoveBy(heading * (speed * dt));
    SetWalking(true);
  } else {
    SetWalking(false);
  }

  // A ground jump takes the speed that reaches jumpHeight: sqrt(4 * -2 * -20) is about 12.6.
  // gravity must stay negative, or the root has no real value.
  if (eng::Input::Get().GetButton("Jump")) {
    if (swimming)
      velocity.y += swimJumpHeight * dt;
    else if (grounded)
      velocity.y = std::sqrt(jumpHeight * -2.0f * gravity);
  }
  velocity.y += (swimming ? swimGravity : gravity) * dt;
  MoveBy(velocity * dt);
}

void LevelPlayerController::Climbing(eng::Vec3 input, float dt) {
  SetWalking(false);
  if (input.z != 0) {
    // Same formula as the jump, about 8.9 with the defaults, but set afresh rather than
    // accumulated. No gravity applies in this state, so with no input the character hangs still.
    const float climb = std::sqrt(climbSpeed * -2.0f * gravity);
    velocity.y = input.z > 0 ? climb : -climb;
    MoveBy(velocity * dt);
  }
  if (eng::Input::Get().GetButton("Jump") && currentLadder) {
    const eng::Vec3 away = transform().position() - currentLadder->transform().position();
    velocity.x += ladderJumpForce * away.x * dt;
    velocity.z += ladderJumpForce * away.z * dt;
    MoveBy(velocity * dt);
  }
}

void LevelPlayerController::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  if (other->gameObject()->CompareTag(kClimbable)) {
    velocity.y = 0;
    characterState = CharacterState::Climbing;
  } else if (other->gameObject()->CompareTag(kSwimmable)) {
    velocity.y = -2;
    characterState = CharacterState::Swimming;
  }
}

// Enter only switches the state; currentLadder, which the jump away from the ladder needs, is set
// here.
void LevelPlayerController::OnTriggerStay(eng::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(kClimbable)) return;
  characterState = CharacterState::Climbing;
  currentLadder.Reset(other->gameObject());
}

void LevelPlayerController::OnTriggerExit(eng::Collider* other) {
  // Replaces the climbing speed, which would otherwise carry on as an upward launch once
  // Locomotion takes over.
  velocity.y = -2;
  if (!other) return;
  if (other->gameObject()->CompareTag(kClimbable) || other->gameObject()->CompareTag(kSwimmable)) {
    currentLadder.Reset(nullptr);
    characterState = CharacterState::Normal;
  }
}

void LevelPlayerController::Reflect(eng::FieldList<LevelPlayerController>& f) {
  f.Field("cc", &LevelPlayerController::cc)
      .Field("speed", &LevelPlayerController::speed)
      .Field("turnSmoothTime", &LevelPlayerController::turnSmoothTime)
      .Field("anim", &LevelPlayerController::anim)
      .Field("walkingAnimParam", &LevelPlayerController::walkingAnimParam)
      .Field("gravity", &LevelPlayerController::gravity)
      .Field("swimGravity", &LevelPlayerController::swimGravity)
      .Field("ladderJumpForce", &LevelPlayerController::ladderJumpForce)
      .Field("swimJumpHeight", &LevelPlayerController::swimJumpHeight)
      .Field("climbSpeed", &LevelPlayerController::climbSpeed)
      .Field("jumpHeight", &LevelPlayerController::jumpHeight);
}

void CamFollow::LateUpdate() {
  if (!followObject) return;
  const float dt = eng::Time::deltaTime();
  const eng::Vec3 target = followObject->transform().position();
  eng::Vec3 p = transform().position();
  p.x = SmoothDamp(p.x, target.x, velocity.x, smoothTime, dt);
  p.y = SmoothDamp(p.y, target.y, velocity.y, smoothTime, dt);
  p.z = SmoothDamp(p.z, target.z, velocity.z, smoothTime, dt);
  transform().SetPosition(p);
}

void CamFollow::Reflect(eng::FieldList<CamFollow>& f) {
  f.Field("followObject", &CamFollow::followObject).Field("smoothTime", &CamFollow::smoothTime);
}

void LevelItem::ShowUI(bool active) {
  if (ui) ui->SetActive(active);
}

void LevelItem::LoadScene(const std::string& name) {
  if (name.empty()) return;
  eng::SceneManager::Get().LoadScene(name);
}

void LevelItem::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  ShowUI(other->GetComponent<LevelPlayerController>() != nullptr);
}

void LevelItem::OnTriggerExit(eng::Collider* other) {
  if (!other) return;
  ShowUI(other->GetComponent<LevelPlayerController>() == nullptr);
}

// LoadScene is exposed through LoadAuthoredScene, which takes no argument and passes sceneName; an
// empty name loads nothing.
void LevelItem::Reflect(eng::FieldList<LevelItem>& f) {
  f.Field("ui", &LevelItem::ui)
      .Field("sceneName", &LevelItem::sceneName)
      .Callable("LoadScene", &LevelItem::LoadAuthoredScene);
}
