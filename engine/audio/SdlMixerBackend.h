#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixerBackend.h"

struct Mix_Chunk;

namespace engine {

// The sound device through SDL2_mixer. Every voice, music loops included, is a decoded chunk on a mixer
// channel; a clip is decoded once, when it is loaded (or on its first play if it was loaded before the device
// opened), and kept until the device closes.
class SdlMixerBackend : public AudioMixerBackend {
 public:
  static constexpr int kChannels = 32;

  // Null, with the reason in `error`, when the device cannot be opened.
  static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
  ~SdlMixerBackend() override;

  const char* Name() const override { return "sdl2_mixer"; }
  AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(AudioVoice voice) override;
  void Pause(AudioVoice voice) override;
  void Resume(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  void Prepare(const AudioClip& clip) override { ChunkFor(clip); }

 private:
  SdlMixerBackend() = default;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  // The channel the voice still owns, or -1 once the channel has moved on to another sound.
  int ChannelOf(AudioVoice voice) const;
  int FreeChannel() const;

  // Clips are prepared wherever they load, the start-up's warming thread included; they play on the
  // main thread.
  std::mutex _chunksLock;
  std::unordered_map<const AudioClip*, Mix_Chunk*> _chunks;
  std::vector<AudioVoice> _owner = std::vector<AudioVoice>(kChannels, kNoVoice);
  AudioVoice _next = 1;
};

}  // namespace engine
