/*
 * Subscribes to the click in Start with itself as owner, so OnDestroy can drop the listener before
 * its captured pointer dangles.
 */
#include "ui/Btn_Base.h"

#include "core/settings/SfxManager.h"

void Btn_Base::Start() {
  if (eng::Button* b = btn.get()) b->onClick.Subscribe([this] { PlaySound(); }, this);
}

void Btn_Base::OnDestroy() {
  if (eng::Button* b = btn.get()) b->onClick.UnsubscribeOwner(this);
}

void Btn_Base::PlaySound() {
  if (SfxManager* sfx = SfxManager::Instance.get()) sfx->PlayButtonSFX(specificBtnAudioSFX);
}
