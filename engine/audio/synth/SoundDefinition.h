#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/synth/MusicLoop.h"
#include "engine/audio/synth/SynthLayer.h"

namespace engine {

// Everything needed to generate one sound file: layers mixed into an effect, or a music loop.
struct SoundDefinition {
  std::string name;  // the file name without ".wav"
  float peak = 0.89f;  // the loudest sample after mixing, as a fraction of full scale
  std::vector<SynthLayer> layers;
  std::optional<MusicLoop> music;
};

}  // namespace engine
