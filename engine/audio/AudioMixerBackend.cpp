/*
 * Owns the single audio backend that players send sound to, and swaps it at start-up and shutdown.
 * A silent backend stands in when no other is installed, so callers of Current need no null check.
 */
#include "engine/audio/AudioMixerBackend.h"

#include <string>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::unique_ptr<AudioMixerBackend>& Slot() {
  static std::unique_ptr<AudioMixerBackend> backend;
  return backend;
}
}  // namespace

AudioMixerBackend& AudioMixerBackend::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<SilentAudioBackend>();
  return *slot;
}

void AudioMixerBackend::Install(std::unique_ptr<AudioMixerBackend> backend) {
  auto& slot = Slot();
  slot.reset();  // the old one lets go of its device before the new one opens it
  slot = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioMixerBackend::StartForRun(bool headless) {
  if (headless) {
    Install(std::make_unique<SilentAudioBackend>());
    return;
  }
  std::string error;
  // Goes silent before opening the device: the old backend has been destroyed by then, and if Open
  // fails the silent one is already in place.
  Install(nullptr);
  auto device = SdlMixerBackend::Open(error);
  if (!device) {
    Log::Warning("audio: the sound device cannot be opened (" + error + "); the game runs without sound");
    return;
  }
  Install(std::move(device));
}

void AudioMixerBackend::Shutdown() { Install(nullptr); }

}  // namespace engine
