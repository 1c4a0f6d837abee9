/*
 * Polls the mouse each frame to start or stop a single coroutine, which steps through the sprites
 * until it is stopped or the list is empty.
 */
#include "ui/SpriteAnimationUI.h"

#include "engine/input/Input.h"

void SpriteAnimationUI::Update() {
  eng::Input& input = eng::Input::Get();
  if (input.GetMouseButtonDown(0)) PlayUIAnim();
  if (input.GetMouseButtonDown(1)) StopUIAnim();
}

void SpriteAnimationUI::PlayUIAnim() {
  // Two loops at once would both advance indexSprite and skip through the frames too fast.
  StopUIAnim();
  if (spriteArray.empty()) return;  // nothing to show, nothing to count
  running_ = StartCoroutine(Animate());
}

void SpriteAnimationUI::StopUIAnim() {
  if (running_) StopCoroutine(running_);
  running_ = {};
}

eng::Routine SpriteAnimationUI::Animate() {
  while (!spriteArray.empty()) {
    const int frames = static_cast<int>(spriteArray.size());
    // A saved index may lie past a shorter frame list.
    if (indexSprite < 0 || indexSprite >= frames) indexSprite = 0;
    if (eng::Image* img = imageComponent.get()) img->sprite = spriteArray[indexSprite];
    // Advanced before the wait, so a stop leaves the next frame ready; with 3 frames, 2 wraps to
    // 0.
    indexSprite = (indexSprite + 1) % frames;
    co_await eng::WaitForSeconds{speed};
  }
  running_ = {};
}
