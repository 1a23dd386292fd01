#pragma once

#include <cstdint>

#include "engine/audio/synth/Waveform.h"

namespace engine {

// One oscillator voice of a generated sound: a waveform through a pitch sweep, an ADSR envelope, an
// optional low-pass/high-pass pair and a soft saturator. Times are seconds, frequencies hertz.
struct SynthLayer {
  Waveform wave = Waveform::Sine;
  float freq = 440;
  float freqEnd = 0;    // 0: no sweep
  float sweepTime = 0;  // 0: the sweep lasts the whole layer
  float duty = 0.5f;    // square only
  float detune = 0;     // cents; above 0 a second oscillator that far sharp thickens the tone

  float attack = 0.002f;
  float decay = 0.1f;
  float sustain = 0;  // level 0..1 held for `hold` seconds after the decay
  float hold = 0;
  float release = 0.02f;

  float gain = 1;
  float start = 0;  // offset from the start of the sound

  float lowpass = 0;     // cutoff; 0: off
  float lowpassEnd = 0;  // 0: fixed cutoff; otherwise the cutoff glides there over the layer
  float highpass = 0;    // cutoff; 0: off
  float resonance = 0.707f;
  float drive = 0;  // 0: clean; higher values saturate harder

  std::uint32_t seed = 1;  // noise

  float Length() const { return attack + decay + hold + release; }
};

}  // namespace engine
