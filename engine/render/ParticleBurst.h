#pragma once
// A burst of small pieces thrown out from its object (the bones of a fallen
// dino). Each piece is a copy of a template: it flies up and out, tumbling,
// falls back to the burst's own height, rests there and shrinks away at the
// end of the burst's life; then the burst removes its object. The spread is
// a fixed pattern, so a burst draws nothing from the game's random source
// and looks the same in every run.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

class ParticleBurst : public Component {
 public:
  TemplateRef piece;
  int count = 8;
  float speed = 3.0f;        // metres a second outward, at intensity 1
  float upSpeed = 4.5f;      // metres a second upward, at intensity 1
  float gravity = 14.0f;     // metres a second squared
  float spin = 540;          // degrees a second while in the air
  float startHeight = 0.8f;  // pieces start this far above the object
  float lifetime = 1.8f;     // seconds of game time
  float shrinkTime = 0.5f;   // the last part of the life, shrinking to nothing

  // Throws `count` pieces; intensity scales their speeds (0 or less throws
  // nothing). A burst already playing keeps its pieces and its clock.
  void Play(float intensity = 1);
  bool playing() const { return playing_; }
  int pieceCount() const;  // pieces still there
  float age() const { return age_; }

  void Update() override;
  static void Reflect(FieldList<ParticleBurst>& f);

 private:
  struct Piece {
    Handle<GameObject> object;
    Vec3 velocity{0};
    Vec3 spinAxis{0, 1, 0};
    Vec3 baseScale{1};
    bool resting = false;
  };
  void Fly(Piece& p, float dt, float ground);
  std::vector<Piece> pieces_;
  bool playing_ = false;
  float age_ = 0;
};

}  // namespace eng
