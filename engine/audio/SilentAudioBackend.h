#pragma once

#include "engine/audio/AudioMixerBackend.h"

namespace engine {

// No device: every voice is accepted and nothing is heard. Players keep their state as usual.
class SilentAudioBackend : public AudioMixerBackend {
 public:
  const char* Name() const override { return "silent"; }
  AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(AudioVoice) override {}
  void Pause(AudioVoice) override {}
  void Resume(AudioVoice) override {}
  void SetVolume(AudioVoice, float) override {}

 private:
  AudioVoice _next = 1;
};

}  // namespace engine
