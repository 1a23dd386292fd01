#pragma once

#include "game/audio/AudioState.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Grimwick::Manager {

// The game's sound service: an effects player and a music player on its own object, their volumes kept
// in the preference store, the shared button click, and music that does not restart when the track
// already playing is asked for again.
//
// One instance lives for the whole run (it keeps its object across scene loads); a second copy
// destroys its own object. Found through ServiceLocator::GetService<ManagerSound>().
class ManagerSound : public MyMonoBehavior {
 public:
  static constexpr const char* kAudioVolumeKey = "AudioVolume";
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kButtonClickPath = "Sounds/UI_chon";
  // Absent volumes; anything above 1 plays at full volume.
  static constexpr float kDefaultVolume = 100;

  ManagerSound();

  // loop false: `clip` once over whatever the effects player is doing; loop true: `clip` becomes the
  // effects player's own clip and repeats until stopped or replaced.
  void PlayAudio(const engine::AudioClip* clip, bool loop);
  void PlayAudioButtonPressed();
  // Does nothing while `clip` is already the music playing; otherwise starts it from the beginning.
  void PlayMusic(const engine::AudioClip* clip, bool loop);
  void StopMusic();
  void SetMusicState(AudioState state);
  // Stop also clears the effects player's clip.
  void SetAudioState(AudioState state);

  float GetAudioVolume() const;
  float GetMusicVolume() const;
  // Sets the player's volume, stores the value and writes the preference store to disk at once.
  void SetAudioVolume(float volume);
  void SetMusicVolume(float volume);

  engine::AudioSource* audioSource = nullptr;
  engine::AudioSource* musicSource = nullptr;
  const engine::AudioClip* audioBtnPressed = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  static void Apply(engine::AudioSource* player, AudioState state);
};

}  // namespace Grimwick::Manager
