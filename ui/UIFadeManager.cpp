/*
 * Runs a fade to black on two separate timers: one coroutine calls back after half of
 * fadeBlackDuration, while showing the black object starts its own alpha animation. The callback
 * meets full black only while both durations match: at 1, both reach it after about 0.5 s.
 */
#include "ui/UIFadeManager.h"

#include "engine/ui/CanvasGroup.h"

void UIFadeManager::FadeBlackOnFadeFull(std::function<void()> OnFadeFull) {
  eng::Log::Debug("<color=yellow>WHO CALLED it?</color>");
  if (eng::GameObject* black = fadeBlack.get()) black->SetActive(true);
  StartCoroutine(WaitForFull(std::move(OnFadeFull)));
}

eng::Routine UIFadeManager::WaitForFull(std::function<void()> OnFadeFull) {
  co_await eng::WaitForSeconds{fadeBlackDuration * 0.5f};
  if (OnFadeFull) OnFadeFull();
}

void FadeInOut::OnEnable() { StartCoroutine(Play()); }

eng::Routine FadeInOut::Play() {
  eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>();
  const float half = duration * 0.5f;
  // A duration of 0 skips both loops, so t / half never divides by zero.
  for (float t = 0; t < half; t += eng::Time::deltaTime()) {
    if (group) group->alpha = t / half;
    co_await eng::NextFrame{};
  }
  if (group) group->alpha = 1;
  for (float t = 0; t < half; t += eng::Time::deltaTime()) {
    if (group) group->alpha = 1 - t / half;
    co_await eng::NextFrame{};
  }
  if (group) group->alpha = 0;
  gameObject()->SetActive(false);
}
