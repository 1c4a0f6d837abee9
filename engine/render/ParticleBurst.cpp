/*
 * Throws copies of a template outward in a fixed pattern and moves them by hand until the burst's
 * clock runs out. Play spawns the pieces and records each one's velocity, tumble axis and starting
 * scale; Update ages the burst, moves the pieces through Fly and scales them down near the end. A
 * piece whose object has gone is skipped, so pieces may vanish early.
 */
#include "engine/render/ParticleBurst.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace eng {

namespace {

constexpr float kGoldenAngle = 2.39996323f;  // radians; spreads any count evenly around
constexpr float kBounce = 0.3f;              // share of the fall speed kept by the first bounce
constexpr float kRestSpeed = 1.0f;           // below this a landing piece stays put

float Fraction(float x) { return x - std::floor(x); }

}  // namespace

void ParticleBurst::Play(float intensity) {
  // The negated test also refuses a NaN intensity, which "intensity <= 0" would let through.
  if (!(intensity > 0) || piece.empty()) return;
  if (!playing_) age_ = 0;
  playing_ = true;
  const Vec3 origin = transform().position() + Vec3(0, startHeight, 0);
  for (int i = 0; i < count; ++i) {
    const float fi = static_cast<float>(i);
    const float azimuth = fi * kGoldenAngle;
    const Vec3 out(std::cos(azimuth), 0, std::sin(azimuth));
    // Each piece its own share of the speeds, so they land at different distances.
    const float outward = speed * (0.55f + 0.45f * Fraction(fi * 0.618034f + 0.3f));
    const float upward = upSpeed * (0.7f + 0.3f * Fraction(fi * 0.381966f + 0.5f));
    const Quat facing = QuatFromEuler(Vec3(0, -azimuth * Mathf::Rad2Deg, 25.0f * std::sin(fi * 1.7f)));
    GameObject* go = Instantiate(piece, origin + out * 0.15f, facing, &transform());
    if (!go) return;  // a broken template: logged once, nothing more to throw
    Piece p;
    p.object = go;
    p.velocity = (out * outward + Vec3(0, upward, 0)) * intensity;
    // The horizontal part is at right angles to out, so a piece tumbles about a sideways axis; the
    // fixed 0.4 keeps the vector from ever being zero before it is normalised.
    p.spinAxis = glm::normalize(Vec3(-out.z, 0.4f, out.x));
    p.baseScale = go->transform().localScale();
    pieces_.push_back(p);
  }
}

int ParticleBurst::pieceCount() const {
  int n = 0;
  for (const Piece& p : pieces_) n += p.object ? 1 : 0;
  return n;
}

void ParticleBurst::Fly(Piece& p, float dt, float ground) {
  Transform& t = p.object->transform();
  if (p.resting) return;
  p.velocity.y -= gravity * dt;
  Vec3 at = t.position() + p.velocity * dt;
  t.SetRotation(glm::angleAxis(spin * Mathf::Deg2Rad * dt, p.spinAxis) * t.rotation());
  if (at.y <= ground && p.velocity.y < 0) {
    at.y = ground;
    // Landing at 5 m/s leaves 1.5, enough for a hop; that hop lands at roughly 1.5 again, keeps
    // 0.45 and so rests.
    p.velocity.y = -p.velocity.y * kBounce;
    p.velocity.x *= 0.5f;
    p.velocity.z *= 0.5f;
    if (p.velocity.y < kRestSpeed) p.resting = true;
  }
  t.SetPosition(at);
}

void ParticleBurst::Update() {
  if (!playing_) return;
  const float dt = Time::deltaTime();
  age_ += dt;
  if (age_ >= lifetime) {
    world().Destroy(gameObject());
    // Later Update calls now return at once, so destruction is requested only once.
    playing_ = false;
    return;
  }
  const float ground = transform().position().y;
  const float left = lifetime - age_;
  // With the default times pieces keep full size until 1.3 s; at 1.55 s, 0.25 s is left and the
  // factor is 0.5.
  const float shrink = shrinkTime > 0 ? Mathf::Clamp01(left / shrinkTime) : 1.0f;
  for (Piece& p : pieces_) {
    if (!p.object) continue;
    Fly(p, dt, ground);
    // Scales from the recorded size, since scaling the current one would compound every frame.
    p.object->transform().SetLocalScale(p.baseScale * shrink);
  }
}

void ParticleBurst::Reflect(FieldList<ParticleBurst>& f) {
  f.Field("piece", &ParticleBurst::piece)
      .Field("count", &ParticleBurst::count)
      .Field("speed", &ParticleBurst::speed)
      .Field("upSpeed", &ParticleBurst::upSpeed)
      .Field("gravity", &ParticleBurst::gravity)
      .Field("spin", &ParticleBurst::spin)
      .Field("startHeight", &ParticleBurst::startHeight)
      .Field("lifetime", &ParticleBurst::lifetime)
      .Field("shrinkTime", &ParticleBurst::shrinkTime);
}

}  // namespace eng
