#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// One clip sounding on the backend. Ids are never reused, so a stale id cannot touch a later sound.
using AudioVoice = std::int64_t;
inline constexpr AudioVoice kNoVoice = -1;

// Where players send their sound. The players keep all state (what plays, paused or not, time) on the
// engine's clock; a backend only makes it audible, so both implementations behave the same to the game.
// Main thread only.
class AudioMixerBackend {
 public:
  virtual ~AudioMixerBackend() = default;

  virtual const char* Name() const = 0;
  // Starts `clip` from its beginning; kNoVoice when it cannot sound (the player still counts it as playing).
  virtual AudioVoice Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(AudioVoice voice) = 0;
  virtual void Pause(AudioVoice voice) = 0;
  virtual void Resume(AudioVoice voice) = 0;
  virtual void SetVolume(AudioVoice voice, float volume) = 0;
  // Gets `clip` ready to sound (decoded), so that its first Play does no loading. Called whenever a
  // clip is loaded: with a scene or a template, not in the frame it first plays.
  virtual void Prepare(const AudioClip& /*clip*/) {}

  // The installed backend; a silent one until something else is installed.
  static AudioMixerBackend& Current();
  static void Install(std::unique_ptr<AudioMixerBackend> backend);
  // Headless runs get the silent backend; windowed runs open the sound device and fall back to the
  // silent backend with a warning when it cannot be opened.
  static void StartForRun(bool headless);
  // Back to the silent backend (closes the device).
  static void Shutdown();
};

}  // namespace engine
