#pragma once
// Plays a set of hit effects at a point in the world. Each feedback creates
// its effect template there; the play's intensity is handed to the effect's
// particle bursts, which scale their throw by it.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

struct Feedback {
  TemplateRef effect;
  Vec3 offset{0};  // from the play position, in world units

  static void Reflect(FieldList<Feedback>& f) {
    f.Field("effect", &Feedback::effect).Field("offset", &Feedback::offset);
  }
};

class FeedbackPlayer : public Component {
 public:
  std::vector<Feedback> feedbacks;

  // Nothing plays at an intensity of 0 or less.
  void PlayFeedbacks(Vec3 position, float intensity = 1);

  static void Reflect(FieldList<FeedbackPlayer>& f);
};

}  // namespace eng
