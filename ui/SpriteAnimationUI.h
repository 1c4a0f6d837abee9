#pragma once
// A looping frame animation on a UI image: a touch (primary press) anywhere
// starts it from the frame it stopped at, a secondary press stops it.
// Without frames there is nothing to play.
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"

class SpriteAnimationUI : public eng::Component {
 public:
  eng::Handle<eng::Image> imageComponent;
  std::vector<std::string> spriteArray;  // sprite paths, in frame order
  float speed = 0.02f;                   // seconds per frame
  int indexSprite = 0;                   // the next frame to show

  void PlayUIAnim();
  void StopUIAnim();
  bool playing() const { return static_cast<bool>(running_); }

  void Update() override;
  static void Reflect(eng::FieldList<SpriteAnimationUI>& f) {
    f.Field("imageComponent", &SpriteAnimationUI::imageComponent)
        .Field("spriteArray", &SpriteAnimationUI::spriteArray)
        .Field("speed", &SpriteAnimationUI::speed)
        .Callable("PlayUIAnim", &SpriteAnimationUI::PlayUIAnim)
        .Callable("StopUIAnim", &SpriteAnimationUI::StopUIAnim);
  }

 private:
  eng::Routine Animate();
  eng::RoutineHandle running_;
};
