/*
 * Computes poses from sine waves and an easing curve. FindProceduralClip gives the table entry for
 * a name, and its generate function fills a pose for a phase and strength. The generators keep no
 * state, so equal inputs write equal values. Each entry's parts list repeats what its generator
 * writes, so the two must be changed together.
 */
#include "engine/anim/ProceduralClips.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kTwoPi = 2 * Mathf::PI;

// Replaces only the rotation, as Offset replaces only the position, so both can be used on one
// part in either order.
void Rotate(Pose& out, const char* part, Vec3 eulerDegrees) {
  PoseSlot(out, part).rotation = QuatFromEuler(eulerDegrees);
}
void Offset(Pose& out, const char* part, Vec3 offset) { PoseSlot(out, part).position = offset; }
// The shift is in radians. The callers use whole cycle counts, so phases 0 and 1 give the same
// value and a loop has no jump.
float Wave(float phase, float cycles, float shift = 0) { return std::sin(kTwoPi * (phase * cycles) + shift); }
// Eases in and out with no slope at either end: 0.5 gives 0.25 * 2 = 0.5. Inputs outside 0 to 1
// hold the end values.
float Smooth(float x) {
  x = Mathf::Clamp01(x);
  return x * x * (3 - 2 * x);
}

// A pitch below zero tips a part's forward (-Z) downwards.
void IdleBob(float p, float a, Pose& out) {
  Offset(out, "Body", {0, 0.03f * a * Wave(p, 1), 0});
  Rotate(out, "Head", {3 * a * Wave(p, 1, 1), 0, 0});
  Rotate(out, "Tail", {0, 8 * a * Wave(p, 1), 0});
}

// Diagonal legs swing together; the body dips twice a cycle.
void Walk(float p, float a, Pose& out) {
  // At phase 0.25 and strength 1 this is 25 degrees, so LegFL and LegBR are at 25 while the other
  // pair is at -25.
  float swing = 25 * a * Wave(p, 1);
  Rotate(out, "LegFL", {swing, 0, 0});
  Rotate(out, "LegBR", {swing, 0, 0});
  Rotate(out, "LegFR", {-swing, 0, 0});
  Rotate(out, "LegBL", {-swing, 0, 0});
  Offset(out, "Body", {0, 0.04f * a * Wave(p, 2), 0});
  Rotate(out, "Head", {2 * a * Wave(p, 2), 0, 0});
  Rotate(out, "Tail", {0, 10 * a * Wave(p, 1), 0});
}

// Forward and back once, the head striking down at the middle.
void AttackLunge(float p, float a, Pose& out) {
  // Half a sine wave: 0 at phase 0, 1 at 0.5 and 0 again at 1, so the clip starts and ends at
  // rest.
  float s = std::sin(Mathf::PI * Mathf::Clamp01(p));
  Offset(out, "Body", {0, 0, -0.3f * a * s});
  Rotate(out, "Body", {-10 * a * s, 0, 0});
  Rotate(out, "Head", {-20 * a * s, 0, 0});
  Rotate(out, "Tail", {15 * a * s, 0, 0});
}

// Two nods down to the ground.
void EatNod(float p, float a, Pose& out) {
  // Stays within 0 to 1, with peaks at phases 0.25 and 0.75, so at positive strength the head
  // never lifts above rest.
  float nod = 0.5f - 0.5f * std::cos(kTwoPi * 2 * p);
  Rotate(out, "Head", {-35 * a * nod, 0, 0});
  Rotate(out, "Body", {-5 * a * nod, 0, 0});
}

// Rolls onto its side in the first 40% and stays there.
void FallOver(float p, float a, Pose& out) {
  // Phase 0.2 gives Smooth(0.5) = 0.5, a roll of 45 degrees at strength 1. From 0.4 on the clamp
  // holds it at 90.
  float f = Smooth(p / 0.4f);
  Rotate(out, "Body", {0, 0, 90 * a * f});
  Offset(out, "Body", {0, -0.2f * a * f, 0});
  for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) Rotate(out, leg, {10 * a * f, 0, 0});
  Rotate(out, "Head", {-10 * a * f, 0, 0});
}

// Thrashing against the lasso.
void Struggle(float p, float a, Pose& out) {
  // Yaw and roll run at 6 and 5 cycles, so they drift apart within the clip; the legs share one
  // rate but are shifted 1.5 radians from each other.
  Rotate(out, "Body", {0, 15 * a * Wave(p, 6), 10 * a * Wave(p, 5, 1)});
  Rotate(out, "Head", {0, 20 * a * Wave(p, 4), 0});
  Rotate(out, "LegFL", {30 * a * Wave(p, 8), 0, 0});
  Rotate(out, "LegFR", {30 * a * Wave(p, 8, 1.5f), 0, 0});
  Rotate(out, "LegBL", {30 * a * Wave(p, 8, 3), 0, 0});
  Rotate(out, "LegBR", {30 * a * Wave(p, 8, 4.5f), 0, 0});
  Rotate(out, "Tail", {0, 25 * a * Wave(p, 6), 0});
}

// Happy wagging, for petting.
void TailWag(float p, float a, Pose& out) {
  Rotate(out, "Tail", {0, 30 * a * Wave(p, 2), 0});
  Rotate(out, "Head", {5 * a * Wave(p, 1), 0, 0});
}

const std::vector<std::string> kBodyHeadTail = {"Body", "Head", "Tail"};
const std::vector<std::string> kAll = {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"};

const std::vector<ProceduralClipKind>& Kinds() {
  // Built on the first call and never changed, so the entry pointers handed out by
  // FindProceduralClip stay valid.
  static const std::vector<ProceduralClipKind> kinds = {
      {"idle_bob", &IdleBob, kBodyHeadTail},
      {"walk", &Walk, kAll},
      {"attack_lunge", &AttackLunge, kBodyHeadTail},
      {"eat_nod", &EatNod, {"Body", "Head"}},
      {"fall_over", &FallOver, {"Body", "Head", "LegFL", "LegFR", "LegBL", "LegBR"}},
      {"struggle", &Struggle, kAll},
      {"tail_wag", &TailWag, {"Head", "Tail"}},
  };
  return kinds;
}

}  // namespace

const ProceduralClipKind* FindProceduralClip(const std::string& name) {
  for (const auto& k : Kinds())
    if (name == k.name) return &k;
  return nullptr;
}

std::vector<std::string> ProceduralClipNames() {
  std::vector<std::string> out;
  for (const auto& k : Kinds()) out.push_back(k.name);
  return out;
}

}  // namespace eng
