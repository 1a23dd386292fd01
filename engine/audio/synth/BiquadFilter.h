#pragma once

namespace engine {

// A second-order low-pass or high-pass filter (the audio-EQ-cookbook biquad). The cutoff may change
// between samples; callers retune it every few samples for sweeps.
class BiquadFilter {
 public:
  enum class Kind { LowPass, HighPass };

  BiquadFilter(Kind kind, float sampleRate);
  void Tune(float cutoff, float q);
  float Process(float x);

 private:
  Kind _kind;
  float _sampleRate;
  float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

}  // namespace engine
