#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/audio/AudioMixerBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class FieldReader;

// A sound player on a game object: one clip of its own (looping or not) plus any number of one-shot
// sounds laid over it. Its state runs on the engine's real-time clock (game time scale does not slow
// sound), so it is the same with or without a sound device: a non-looping clip stops counting as
// playing once its length of real time has passed.
//
// Template fields: "clip" (resource path), "loop", "volume", "mute", "playOnAwake".
class AudioSource : public Component {
 public:
  // One-shots that may overlap on one player; a further one replaces the oldest.
  static constexpr std::size_t kMaxOneShots = 8;

  AudioSource() = default;
  ~AudioSource() override;

  const AudioClip* clip() const { return _clip; }
  // Changing the clip stops what the player's own clip was doing (one-shots go on).
  void SetClip(const AudioClip* clip);
  bool loop() const { return _loop; }
  // Taken when the clip is started: a change applies from the next Play.
  void SetLoop(bool loop) { _loop = loop; }
  float volume() const { return _volume; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  bool mute() const { return _mute; }
  void SetMute(bool mute);
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  // Starts the player's clip from its beginning (restarting it if it was playing or paused).
  void Play();
  // Plays `clip` once on top of whatever the player is doing, at volume × volumeScale.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
  // Pause holds the clip and the one-shots where they are; UnPause carries on from there.
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot; the clip stays assigned.
  void Stop();

  // The player's own clip is sounding (not paused, not finished). One-shots do not count.
  bool isPlaying() const;
  // Whether Pause is holding the player.
  bool isPaused() const { return _paused; }
  // Seconds into the player's clip (0 when stopped).
  float time() const;
  // One-shots still sounding or held by Pause.
  std::size_t ActiveOneShots() const;

  void ReadFields(FieldReader& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    AudioVoice voice = kNoVoice;
    float volumeScale = 1;
    double endsAt = 0;     // real time at which it is over, while running
    double remaining = 0;  // seconds left, while paused
    bool live = false;
  };

  static double Now();
  float EffectiveVolume(float scale) const;
  double Elapsed() const;  // seconds of the clip played since Play
  bool ClipFinished() const;
  bool OneShotLive(const OneShot& shot) const;
  void StopClip();
  void StopOneShots();

  const AudioClip* _clip = nullptr;
  bool _loop = false;
  float _volume = 1;
  bool _mute = false;
  bool _playOnAwake = false;

  bool _started = false;      // Play ran and Stop has not
  bool _playingLoop = false;  // loop as it was when the clip started
  bool _paused = false;
  double _startedAt = 0;  // real time the clip last (re)started running
  double _offset = 0;     // clip seconds played before _startedAt
  AudioVoice _voice = kNoVoice;
  std::array<OneShot, kMaxOneShots> _oneShots{};
};

}  // namespace engine
