/*
 * Instantiates each feedback's effect at the play position plus its offset, unrotated, and starts
 * every particle burst in it with the same intensity.
 */
#include "engine/render/FeedbackPlayer.h"

#include "engine/render/ParticleBurst.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace eng {

void FeedbackPlayer::PlayFeedbacks(Vec3 position, float intensity) {
  // The negated test also turns away a NaN intensity.
  if (!(intensity > 0)) return;
  for (const Feedback& f : feedbacks) {
    if (f.effect.empty()) continue;
    GameObject* fx = Instantiate(f.effect, position + f.offset, Quat(1, 0, 0, 0));
    if (!fx) continue;
    for (ParticleBurst* burst : fx->GetComponentsInChildren<ParticleBurst>()) burst->Play(intensity);
  }
}

void FeedbackPlayer::Reflect(FieldList<FeedbackPlayer>& f) { f.Field("feedbacks", &FeedbackPlayer::feedbacks); }

}  // namespace eng
