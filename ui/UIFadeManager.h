#pragma once
// The full-screen fade to black. FadeBlackOnFadeFull shows the black
// object (whose own FadeInOut animation fades it in and out again) and
// calls back when the screen is fully black, half way through.
//
//   UIFadeManager::instance->FadeBlackOnFadeFull([this] { Mount(); });
#include <functional>

#include "engine/runtime/Runtime.h"

class UIFadeManager : public eng::Component {
 public:
  static inline eng::Handle<UIFadeManager> instance;

  eng::Handle<eng::GameObject> fadeBlack;
  float fadeBlackDuration = 1;  // seconds, in and out

  void FadeBlackOnFadeFull(std::function<void()> OnFadeFull);

  void Awake() override { eng::ClaimSceneSingleton(this, instance); }
  static void Reflect(eng::FieldList<UIFadeManager>& f) {
    f.Field("fadeBlack", &UIFadeManager::fadeBlack).Field("fadeBlackDuration", &UIFadeManager::fadeBlackDuration);
  }

 private:
  eng::Routine WaitForFull(std::function<void()> OnFadeFull);
};

// The black object's own animation: each time it is shown its canvas group
// fades in over half the duration and out over the other half, then the
// object hides itself.
class FadeInOut : public eng::Component {
 public:
  float duration = 1;

  void OnEnable() override;
  static void Reflect(eng::FieldList<FadeInOut>& f) { f.Field("duration", &FadeInOut::duration); }

 private:
  eng::Routine Play();
};
