/*
 * Turns clip data into per-part pose offsets. Validate checks the fields read through the Reflect
 * functions, looks up the generator and sorts the events. Sample then fills a Pose from the
 * generator if one is named, otherwise from the keyframe tracks, and relies on those checks for
 * ordered keys. Parts lists the names a clip can move, and BlendPoses mixes two sampled poses for
 * a cross-fade.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/ProceduralClips.h"

namespace eng {

Pose BlendPoses(const Pose& a, const Pose& b, float w) {
  if (w <= 0) return a;
  if (w >= 1) return b;
  Pose out;
  static const PartPose rest;
  auto mix = [w](const PartPose& x, const PartPose& y) {
    return PartPose{x.position + (y.position - x.position) * w, glm::normalize(glm::slerp(x.rotation, y.rotation, w))};
  };
  for (const auto& [part, pa] : a) {
    auto it = b.find(part);
    out[part] = mix(pa, it == b.end() ? rest : it->second);
  }
  // Parts found only in b fade in from rest, just as parts found only in a fade out towards it.
  for (const auto& [part, pb] : b)
    if (!a.count(part)) out[part] = mix(rest, pb);
  return out;
}

// The custom readers record that a channel was present, so an explicit "rot" of zeros pins the
// part there while an omitted one is skipped in sampling.
void ClipKey::Reflect(FieldList<ClipKey>& f) {
  f.Field("t", &ClipKey::t)
      .Custom("rot",
              [](ClipKey& k, const Json& j, LoadContext& ctx) {
                ReadField(j, k.rot, ctx);
                k.hasRot = true;
              })
      .Custom("pos", [](ClipKey& k, const Json& j, LoadContext& ctx) {
        ReadField(j, k.pos, ctx);
        k.hasPos = true;
      });
}

void AnimationClip::Reflect(FieldList<AnimationClip>& f) {
  f.Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("generator", &AnimationClip::generator)
      .Field("amount", &AnimationClip::amount)
      .Field("tracks", &AnimationClip::tracks)
      .Field("events", &AnimationClip::events);
}

void AnimationClip::Validate(LoadContext& ctx) {
  std::string base = ctx.field;
  auto fail = [&](const std::string& field, const std::string& what) {
    ctx.field = field;
    ctx.Fail(what);
  };
  // Animator::Advance divides by the length, so zero must not get through.
  if (!std::isfinite(length) || length <= 0) fail("length", "a clip must last longer than 0 seconds");
  if (!std::isfinite(amount)) fail("amount", "expected a finite number");
  kind_ = generator.empty() ? nullptr : FindProceduralClip(generator);
  if (!generator.empty() && !kind_) fail("generator", "no clip generator named '" + generator + "'");
  if (!generator.empty() && !tracks.empty()) fail("tracks", "a clip has either a generator or tracks, not both");
  for (size_t i = 0; i < events.size(); ++i) {
    std::string at = "events[" + std::to_string(i) + "]";
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(events[i].time >= 0 && events[i].time <= 1)) fail(at + ".time", "event times run from 0 to 1 (normalised)");
    if (events[i].name.empty()) fail(at + ".name", "an event needs a name");
  }
  std::set<std::string> parts;
  for (size_t i = 0; i < tracks.size(); ++i) {
    ClipTrack& tr = tracks[i];
    std::string at = "tracks[" + std::to_string(i) + "]";
    if (tr.part.empty()) fail(at + ".part", "a track needs a part name");
    if (!parts.insert(tr.part).second) fail(at + ".part", "part '" + tr.part + "' has two tracks");
    if (tr.keys.empty()) fail(at + ".keys", "a track needs at least one key");
    for (size_t k = 0; k < tr.keys.size(); ++k) {
      const ClipKey& key = tr.keys[k];
      bool finite = std::isfinite(key.t) && std::isfinite(key.rot.x) && std::isfinite(key.rot.y) &&
                    std::isfinite(key.rot.z) && std::isfinite(key.pos.x) && std::isfinite(key.pos.y) &&
                    std::isfinite(key.pos.z);
      if (!finite || key.t < 0 || key.t > length)
        fail(at + ".keys[" + std::to_string(k) + "]", "key times lie within the clip's length");
      // SampleChannel divides by the gap between neighbouring keys and takes the last one at or
      // before t, so times must strictly rise.
      if (k > 0 && key.t <= tr.keys[k - 1].t)
        fail(at + ".keys[" + std::to_string(k) + "].t", "key times must increase");
    }
  }
  // Sorted after the checks, so an index in an error matches the order in the data. Events sharing
  // a time have no guaranteed order among themselves.
  std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  ctx.field = base;
}

namespace {

// Linear between the keys that have the channel; held before the first and after the last.
template <class Has, class Get, class Mix>
auto SampleChannel(const std::vector<ClipKey>& keys, float t, Has has, Get get, Mix mix) -> decltype(get(keys[0])) {
  // Keys without the channel are passed over: with "rot" at 0 and 1 and only "pos" at 0.5,
  // rotation runs straight from 0 to 1.
  const ClipKey* before = nullptr;
  const ClipKey* after = nullptr;
  for (const ClipKey& k : keys) {
    if (!has(k)) continue;
    if (k.t <= t) before = &k;
    if (k.t >= t && !after) after = &k;
  }
  // At least one key must have the channel, or both pointers are null here; Sample tests that
  // before calling.
  if (!before) return get(*after);
  // Exactly on a key both pointers meet, and returning here avoids dividing by zero. Otherwise
  // keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
  if (!after || after == before) return get(*before);
  float f = (t - before->t) / (after->t - before->t);
  return mix(get(*before), get(*after), f);
}

}  // namespace

// Tracks assign their channels instead of adding to them, and a channel with no keys leaves the
// slot's value alone, so callers start from a reset pose.
void AnimationClip::Sample(float normalizedTime, Pose& out) const {
  float phase = Mathf::Clamp01(normalizedTime);
  if (!generator.empty()) {
    if (const ProceduralClipKind* k = Kind()) k->generate(phase, amount, out);
    return;
  }
  float t = phase * length;
  for (const ClipTrack& tr : tracks) {
    PartPose& p = PoseSlot(out, tr.part);
    bool anyRot = std::any_of(tr.keys.begin(), tr.keys.end(), [](const ClipKey& k) { return k.hasRot; });
    bool anyPos = std::any_of(tr.keys.begin(), tr.keys.end(), [](const ClipKey& k) { return k.hasPos; });
    // Slerp takes the shorter arc: two keys 270 degrees apart about one axis turn 90 degrees the
    // other way.
    if (anyRot)
      p.rotation = SampleChannel(
          tr.keys, t, [](const ClipKey& k) { return k.hasRot; }, [](const ClipKey& k) { return QuatFromEuler(k.rot); },
          [](Quat a, Quat b, float f) { return glm::normalize(glm::slerp(a, b, f)); });
    if (anyPos)
      p.position = SampleChannel(
          tr.keys, t, [](const ClipKey& k) { return k.hasPos; }, [](const ClipKey& k) { return k.pos; },
          [](Vec3 a, Vec3 b, float f) { return a + (b - a) * f; });
  }
}

const ProceduralClipKind* AnimationClip::Kind() const {
  // A clip made in code, or given another generator since it was checked, looks it up.
  if (kind_ && generator == kind_->name) return kind_;
  return FindProceduralClip(generator);
}

// An unknown generator yields an empty list. Animator::Rebind searches the model for these names
// and drops repeats between clips.
std::vector<std::string> AnimationClip::Parts() const {
  if (!generator.empty()) {
    const ProceduralClipKind* k = Kind();
    return k ? k->parts : std::vector<std::string>{};
  }
  std::vector<std::string> out;
  for (const ClipTrack& tr : tracks) out.push_back(tr.part);
  return out;
}

}  // namespace eng
