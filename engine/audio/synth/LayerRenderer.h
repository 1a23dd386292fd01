#pragma once

#include <vector>

#include "engine/audio/synth/SynthLayer.h"

namespace engine {

// Renders one layer (without its start offset) into floating-point samples, mixing them into `out`
// from `at` on; `wrap` makes samples past the end come back in at the start (for seamless loops).
class LayerRenderer {
 public:
  static void MixInto(const SynthLayer& layer, float sampleRate, std::vector<float>& out, std::size_t at, bool wrap);
  static std::size_t Frames(const SynthLayer& layer, float sampleRate);
};

}  // namespace engine
