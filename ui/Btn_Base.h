#pragma once
// Plays the button sound on every click of the button on its object: the
// clip given here, or the general button sound when none is set.
#include "engine/audio/AudioClip.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"

class Btn_Base : public eng::Component {
 public:
  eng::Handle<eng::Button> btn;
  eng::ClipRef specificBtnAudioSFX;

  void Awake() override { btn = GetComponent<eng::Button>(); }
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<Btn_Base>& f) { f.Field("specificBtnAudioSFX", &Btn_Base::specificBtnAudioSFX); }

 private:
  void PlaySound();
};
