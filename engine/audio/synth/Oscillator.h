#pragma once

#include <cstdint>

#include "engine/audio/synth/Waveform.h"

namespace engine {

// A band-limited (PolyBLEP) oscillator: square and saw edges are smoothed so high notes do not alias
// into harsh whistles. Noise is white, from a seeded generator, so output is reproducible.
class Oscillator {
 public:
  Oscillator(Waveform wave, float duty, std::uint32_t seed);
  // One sample at `frequency` for a sample rate of `sampleRate`, in -1..1.
  float Next(float frequency, float sampleRate);

 private:
  Waveform _wave;
  float _duty;
  double _phase = 0;
  std::uint32_t _noise;
};

}  // namespace engine
