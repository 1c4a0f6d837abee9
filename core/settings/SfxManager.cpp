/*
 * Routes every effect through PlaySfx as a non-looping, non-spatial sound, with Awake supplying
 * the first position.
 */
#include "core/settings/SfxManager.h"

void SfxManager::Awake() {
  if (!eng::ClaimPersistentSingleton(this, Instance)) return;
  audioSource.params.position = transform().position();
}

void SfxManager::PlaySfx(const eng::ClipRef& audioClip) {
  eng::SoundParams params;
  params.volume = 1;
  params.pitch = 1;
  params.loop = false;
  params.spatial = false;
  params.priority = 128;
  params.position = audioSource.params.position;
  eng::SoundSource played = eng::SfxTrack::Of(world()).Play(audioClip, params);
  // A play that yields no source leaves the previous one in place, so its position still serves
  // the next sound.
  if (played) audioSource = played;
}

void SfxManager::PlayButtonSFX(const eng::ClipRef& audioSfx) { PlaySfx(audioSfx ? audioSfx : generalButtonSFX); }

void SfxManager::PlaySfxPlayerEat() { PlaySfx(playerEatSfx); }
