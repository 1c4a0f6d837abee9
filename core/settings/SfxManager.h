#pragma once
// Short sound effects (button clicks, eating) on the sound-effects track.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SfxTrack.h"
#include "engine/runtime/Runtime.h"

class SfxManager : public eng::Component {
 public:
  static inline eng::Handle<SfxManager> Instance;

  // The last sound played; the next one plays where it was.
  eng::SoundSource audioSource;
  eng::ClipRef generalButtonSFX;
  eng::ClipRef playerEatSfx;

  void PlaySfx(const eng::ClipRef& audioClip);
  // An empty clip plays the general button sound.
  void PlayButtonSFX(const eng::ClipRef& audioSfx);
  void PlaySfxPlayerEat();

  void Awake() override;
  static void Reflect(eng::FieldList<SfxManager>& f) {
    f.Field("generalButtonSFX", &SfxManager::generalButtonSFX).Field("playerEatSfx", &SfxManager::playerEatSfx);
  }
};
