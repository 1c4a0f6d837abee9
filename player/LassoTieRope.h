#pragma once
// The rope drawn round a lassoed dino: a closed loop about the dino's hit
// box, front facing the player, then straight back to the player's hand.
// It is drawn once, at the throw.
#include <array>

#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Runtime.h"

class DinoBase;

class LassoTieRope : public eng::Component {
 public:
  eng::Handle<eng::BoxCollider> colliderDino;
  eng::Handle<eng::GameObject> hand;
  eng::Handle<eng::LineRenderer> lineRenderer;
  float ropeRadiusMultiplier = 1;
  int curveResolution = 20;
  std::array<eng::Vec3, 5> points{};
  eng::Vec3 front{0, 0, 0};
  eng::Vec3 back{0, 0, 0};
  eng::Vec3 left{0, 0, 0};
  eng::Vec3 right{0, 0, 0};

  void ThrowLassoRope(DinoBase* targetDino);
  // Computes the loop's four corners round colliderDino; false (with an
  // error logged) when the collider or the hand is missing.
  bool GetPoints();
  void DrawLasso();

  void Awake() override;
  static void Reflect(eng::FieldList<LassoTieRope>& f);
};
