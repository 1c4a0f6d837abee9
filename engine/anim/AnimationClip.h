#pragma once
// An animation clip: moves named parts of a model over its length, either
// from keyframes or from a procedural generator, and carries events at
// normalised times (0 = start, 1 = end) that the animator raises as they
// are played through.
//
//   {"type": "AnimationClip", "id": "dino_walk", "generator": "walk",
//    "length": 0.8, "loop": true, "amount": 1,
//    "events": [{"time": 0.25, "name": "Step"}]}
//   {"type": "AnimationClip", "id": "wave", "length": 1, "loop": false,
//    "tracks": [{"part": "Head", "keys": [{"t": 0, "rot": [0, 0, 0]},
//                                          {"t": 0.5, "rot": [0, 30, 0], "pos": [0, 0.1, 0]}]}]}
// Key times are seconds within the clip; rotations Euler degrees; both are
// offsets from the part's rest pose. A track missing "rot" or "pos" in all
// its keys leaves that channel at rest.
#include <string>
#include <vector>

#include "engine/anim/Pose.h"
#include "engine/runtime/Assets.h"

namespace eng {

struct ProceduralClipKind;

struct AnimationEventDef {
  float time = 0;  // normalised
  std::string name;
  static void Reflect(FieldList<AnimationEventDef>& f) {
    f.Field("time", &AnimationEventDef::time).Field("name", &AnimationEventDef::name);
  }
};

struct ClipKey {
  float t = 0;
  bool hasRot = false, hasPos = false;
  Vec3 rot{0, 0, 0};
  Vec3 pos{0, 0, 0};
  static void Reflect(FieldList<ClipKey>& f);
};

struct ClipTrack {
  std::string part;
  std::vector<ClipKey> keys;
  static void Reflect(FieldList<ClipTrack>& f) { f.Field("part", &ClipTrack::part).Field("keys", &ClipTrack::keys); }
};

class AnimationClip : public Asset {
 public:
  float length = 1;  // seconds
  bool loop = true;
  std::string generator;  // a procedural clip kind, or empty for tracks
  float amount = 1;       // strength of a procedural clip
  std::vector<ClipTrack> tracks;
  std::vector<AnimationEventDef> events;

  static void Reflect(FieldList<AnimationClip>& f);
  void Validate(LoadContext& ctx) override;

  // Adds this clip's offsets at `normalizedTime` (already wrapped or clamped).
  void Sample(float normalizedTime, Pose& out) const;
  // The parts the clip moves.
  std::vector<std::string> Parts() const;

 private:
  // The generator found when the clip was loaded; sampled every frame, so
  // it is not looked up by name each time.
  const ProceduralClipKind* kind_ = nullptr;
  const ProceduralClipKind* Kind() const;
};

}  // namespace eng
