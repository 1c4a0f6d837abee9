#pragma once
// The level-selector prototype: a third-person character that walks, swims
// and climbs ladders, a camera that follows it, and level markers that show
// a prompt while the character stands in them and load a scene by name.
#include <string>

#include "engine/runtime/Runtime.h"

namespace eng {
class CharacterController;
class Animator;
}  // namespace eng

enum class CharacterState { Normal = 0, Swimming = 1, Climbing = 2 };

class LevelPlayerController : public eng::Component {
 public:
  eng::Handle<eng::CharacterController> cc;
  float speed = 3;
  float turnSmoothTime = 0.1f;
  eng::Handle<eng::Animator> anim;
  std::string walkingAnimParam = "isWalking";
  float turnSmoothVel = 0;
  eng::Vec3 velocity{0, 0, 0};
  float gravity = -20;
  float swimGravity = -7;
  float ladderJumpForce = 2;
  float swimJumpHeight = 1;
  float climbSpeed = 2;
  float jumpHeight = 4;
  CharacterState characterState = CharacterState::Normal;
  eng::Handle<eng::GameObject> currentLadder;
  // Whether the walking flag was last set on (for tests and the animator).
  bool walking = false;

  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerStay(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;
  static void Reflect(eng::FieldList<LevelPlayerController>& f);

 private:
  void Locomotion(bool swimming, eng::Vec3 direction, float dt);
  void Climbing(eng::Vec3 input, float dt);
  void SetWalking(bool on);
  bool Grounded() const;
  void MoveBy(eng::Vec3 delta);
};

class CamFollow : public eng::Component {
 public:
  eng::Handle<eng::GameObject> followObject;
  float smoothTime = 0.25f;
  eng::Vec3 velocity{0, 0, 0};

  void LateUpdate() override;
  static void Reflect(eng::FieldList<CamFollow>& f);
};

class LevelItem : public eng::Component {
 public:
  eng::Handle<eng::GameObject> ui;
  // The scene its prompt's button loads.
  std::string sceneName;

  void ShowUI(bool active);
  void LoadScene(const std::string& name);

  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;
  static void Reflect(eng::FieldList<LevelItem>& f);

 private:
  void LoadAuthoredScene() { LoadScene(sceneName); }
};

// Critically damped smoothing toward a target (no speed limit); `velocity`
// carries the state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// The same for angles in degrees, along the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

DINO_ENUM_NAMES(CharacterState, "Normal", "Swimming", "Climbing")
