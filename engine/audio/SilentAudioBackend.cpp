/*
 * Numbers each play in turn, ignoring clip, volume and loop.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

AudioVoice SilentAudioBackend::Play(const AudioClip&, float, bool) { return _next++; }

}  // namespace engine
