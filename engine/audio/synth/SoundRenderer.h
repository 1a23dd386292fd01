#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/synth/SoundDefinition.h"

namespace engine {

// Turns a sound definition into 16-bit mono samples. The mix is scaled so its loudest sample sits at
// the definition's peak, so nothing clips however many layers add up; effects end on a short fade so
// the last sample does not click.
class SoundRenderer {
 public:
  static std::vector<std::int16_t> Render(const SoundDefinition& sound, int sampleRate);
  // The number of samples Render gives: a loop's exact length, or the end of the last layer.
  static std::size_t Frames(const SoundDefinition& sound, int sampleRate);

 private:
  static void RenderMusic(const MusicLoop& music, float sampleRate, std::vector<float>& mix);
};

}  // namespace engine
