/*
 * Turns input into walking, looking and fire-button edges once per Update. Looking comes before
 * walking, so the body's new yaw already steers that frame's motion. The pitch is kept in pitch_,
 * seeded from the pitched object in Start, while the yaw is read from the body. The vertical speed
 * carries over between frames, and shotHeld_ pairs presses with releases whichever caller sends
 * them.
 */
#include "engine/fpc/FirstPersonController.h"

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace eng {

namespace {
// Downward speed kept while grounded, so walking down slopes stays on them.
constexpr float kGroundStick = 2.0f;
}  // namespace

void FirstPersonController::Reflect(FieldList<FirstPersonController>& f) {
  f.Field("playerCanMove", &FirstPersonController::playerCanMove)
      .Field("walkSpeed", &FirstPersonController::walkSpeed)
      .Field("lookSensitivity", &FirstPersonController::lookSensitivity)
      .Field("lookEnabled", &FirstPersonController::lookEnabled)
      .Field("maxLookAngle", &FirstPersonController::maxLookAngle)
      .Field("gravity", &FirstPersonController::gravity)
      .Field("fireButton", &FirstPersonController::fireButton)
      .Field("head", &FirstPersonController::head)
      .Field("camera", &FirstPersonController::camera);
}

void FirstPersonController::SetShotButton(ShotButton button) {
  if (shotHeld_) ReleaseShot();
  shot_ = std::move(button);
}

void FirstPersonController::PressShot() {
  // A second press while one is held is dropped, so input and an on-screen button together give
  // the tool one onPress.
  if (shotHeld_) return;
  // Set before the handler runs: if the handler rebinds the button, SetShotButton sees the press
  // as held and releases it on the old tool first.
  shotHeld_ = true;
  if (shot_.onPress) {
    auto press = shot_.onPress;  // the handler may rebind the button
    press();
  }
}

void FirstPersonController::ReleaseShot() {
  if (!shotHeld_) return;
  // Cleared first, so a handler that rebinds the button does not set off a second release.
  shotHeld_ = false;
  if (shot_.onRelease) {
    auto release = shot_.onRelease;
    release();
  }
}

bool FirstPersonController::isGrounded() const {
  auto* cc = GetComponent<CharacterController>();
  return cc && cc->isGrounded();
}

Transform* FirstPersonController::PitchTarget() const {
  if (GameObject* c = camera.get()) return &c->transform();
  if (GameObject* h = head.get()) return &h->transform();
  return nullptr;
}

void FirstPersonController::Start() {
  if (Transform* t = PitchTarget()) {
    float x = t->localEulerAngles().x;
    // Brings the angle into the signed range that Look clamps: 350 degrees becomes -10, while 20
    // stays 20.
    pitch_ = x > 180 ? x - 360 : x;
  }
}

// Update does not see the button come up on a disabled controller, so a held press is ended here.
void FirstPersonController::OnDisable() { ReleaseShot(); }

void FirstPersonController::Update() {
  Input& input = world().Service<Input>();
  float dt = Time::deltaTime();
  if (playerCanMove && lookEnabled) Look(input.GetAxis("Look X"), input.GetAxis("Look Y"));
  float h = playerCanMove ? input.GetAxis("Horizontal") : 0.0f;
  float v = playerCanMove ? input.GetAxis("Vertical") : 0.0f;
  // Called even when the player may not move: the stick is then zero, but falling goes on.
  Walk(h, v, dt);
  if (input.GetButtonDown(fireButton)) PressShot();
  if (input.GetButtonUp(fireButton) || input.GetButtonCancelled(fireButton)) ReleaseShot();
}

void FirstPersonController::Look(float dx, float dy) {
  if (dx == 0 && dy == 0) return;
  // The body's yaw is read back each frame, so turns set by the game stick.
  Transform& body = transform();
  float yaw = body.localEulerAngles().y - dx * lookSensitivity;
  body.SetLocalEulerAngles({0, yaw, 0});
  float limit = std::fabs(maxLookAngle);
  pitch_ = Mathf::Clamp(pitch_ + dy * lookSensitivity, -limit, limit);
  if (Transform* t = PitchTarget()) t->SetLocalEulerAngles({pitch_, 0, 0});
}

void FirstPersonController::Walk(float h, float v, float dt) {
  auto* cc = GetComponent<CharacterController>();
  if (!cc || !cc->isActiveAndEnabled()) {
    if (!warnedNoController_) {
      warnedNoController_ = true;
      Log::Warning("FirstPersonController on '" + gameObject()->name() + "' has no enabled CharacterController");
    }
    return;
  }
  if (!(dt > 0)) return;
  Vec2 stick(h, v);
  // Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes about (0.71, 0.71).
  // Shorter input stays as it is, so a half-pushed stick walks slower.
  if (glm::length(stick) > 1) stick = glm::normalize(stick);
  Vec3 forward = transform().forward();
  forward.y = 0;
  // A body facing straight up or down has no level direction, and normalizing a zero vector would
  // give NaN.
  forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : Vec3(0, 0, -1);
  // A quarter turn in the ground plane: forward (0, 0, -1) gives right (1, 0, 0).
  Vec3 right(-forward.z, 0, forward.x);
  Vec3 motion = (right * stick.x + forward * stick.y) * walkSpeed;

  // A fall starts from the grounded speed: with gravity 9.81 and a step of 0.02 s, the first frame
  // in the air goes from -2 to about -2.2.
  if (cc->isGrounded())
    verticalSpeed_ = -kGroundStick;
  else
    verticalSpeed_ -= gravity * dt;
  motion.y = verticalSpeed_;
  int flags = cc->Move(motion * dt);
  if ((flags & CollisionAbove) && verticalSpeed_ > 0) verticalSpeed_ = 0;
}

}  // namespace eng
