#include "game/audio/ManagerSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::Manager {

// No per-frame work: it only answers calls and the application's pause notices.
ManagerSound::ManagerSound() : MyMonoBehavior(0) {}

void ManagerSound::Awake() {
  if (ServiceLocator::ServiceAvailable<ManagerSound>()) {
    // A later scene brought its own copy; the first one keeps the players (and the music going).
    engine::GameObject::Destroy(gameObject());
    return;
  }
  ServiceLocator::AddService(this);
  engine::GameObject::DontDestroyOnLoad(gameObject());

  audioSource = gameObject()->AddComponent<engine::AudioSource>();
  audioSource->SetLoop(true);
  musicSource = gameObject()->AddComponent<engine::AudioSource>();
  musicSource->SetLoop(true);
  gameObject()->AddComponent<engine::AudioListener>();

  audioSource->SetVolume(engine::PlayerPrefs::GetFloat(kAudioVolumeKey, kDefaultVolume));
  musicSource->SetVolume(engine::PlayerPrefs::GetFloat(kMusicVolumeKey, kDefaultVolume));

  // A missing click is logged and the buttons stay silent; it must not stop the game from starting.
  audioBtnPressed = engine::AudioClip::TryLoad(kButtonClickPath);
}

void ManagerSound::OnDestroy() { ServiceLocator::RemoveService(this); }

void ManagerSound::OnApplicationPause(bool paused) {
  const AudioState state = paused ? AudioState::Pause : AudioState::Resume;
  SetMusicState(state);
  SetAudioState(state);
}

void ManagerSound::PlayAudio(const engine::AudioClip* clip, bool loop) {
  if (!audioSource) return;
  if (!loop) {
    audioSource->PlayOneShot(clip);
    return;
  }
  audioSource->SetClip(clip);
  audioSource->SetLoop(true);
  audioSource->Play();
}

void ManagerSound::PlayAudioButtonPressed() {
  if (audioSource && audioBtnPressed) audioSource->PlayOneShot(audioBtnPressed);
}

void ManagerSound::PlayMusic(const engine::AudioClip* clip, bool loop) {
  if (!musicSource) return;
  if (musicSource->isPlaying() && musicSource->clip() == clip) return;
  musicSource->SetClip(clip);
  musicSource->SetLoop(loop);
  musicSource->Play();
}

void ManagerSound::StopMusic() {
  if (musicSource && musicSource->isPlaying()) musicSource->Stop();
}

void ManagerSound::Apply(engine::AudioSource* player, AudioState state) {
  if (!player) return;
  switch (state) {
    case AudioState::Pause:
      player->Pause();
      break;
    case AudioState::Resume:
      // Carries on from where Pause held it; a player that was not held starts its clip afresh.
      player->UnPause();
      if (!player->isPlaying() && player->clip()) player->Play();
      break;
    case AudioState::Stop:
      player->Stop();
      break;
  }
}

void ManagerSound::SetMusicState(AudioState state) { Apply(musicSource, state); }

void ManagerSound::SetAudioState(AudioState state) {
  Apply(audioSource, state);
  if (state == AudioState::Stop && audioSource) audioSource->SetClip(nullptr);
}

float ManagerSound::GetAudioVolume() const { return audioSource ? audioSource->volume() : 0.0f; }

float ManagerSound::GetMusicVolume() const { return musicSource ? musicSource->volume() : 0.0f; }

void ManagerSound::SetAudioVolume(float volume) {
  if (audioSource) audioSource->SetVolume(volume);
  engine::PlayerPrefs::SetFloat(kAudioVolumeKey, volume);
  engine::PlayerPrefs::Save();
}

void ManagerSound::SetMusicVolume(float volume) {
  if (musicSource) musicSource->SetVolume(volume);
  engine::PlayerPrefs::SetFloat(kMusicVolumeKey, volume);
  engine::PlayerPrefs::Save();
}

}  // namespace Grimwick::Manager
