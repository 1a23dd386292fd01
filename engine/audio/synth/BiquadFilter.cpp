/*
 * Filters a signal sample by sample with a second-order recursion. Tune derives the coefficients
 * and Process applies them to the last two inputs and outputs. Tune leaves that history alone, so
 * the cutoff can move in mid-sound; before the first Tune, samples pass unchanged.
 */
#include "engine/audio/synth/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

BiquadFilter::BiquadFilter(Kind kind, float sampleRate) : _kind(kind), _sampleRate(sampleRate) {}

void BiquadFilter::Tune(float cutoff, float q) {
  // Near Nyquist the coefficients turn unstable; keep well inside it.
  const float f = std::clamp(cutoff, 10.0f, 0.45f * _sampleRate);
  const float w = 2.0f * std::numbers::pi_v<float> * f / _sampleRate;
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.1f));
  const float c = std::cos(w);
  const float a0 = 1.0f + alpha;
  if (_kind == Kind::LowPass) {
    // Dividing by a0 here saves Process from doing it for each sample.
    _b0 = (1.0f - c) / 2.0f / a0;
    _b1 = (1.0f - c) / a0;
  } else {
    _b0 = (1.0f + c) / 2.0f / a0;
    _b1 = -(1.0f + c) / a0;
  }
  _b2 = _b0;
  _a1 = -2.0f * c / a0;
  _a2 = (1.0f - alpha) / a0;
}

float BiquadFilter::Process(float x) {
  const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
  _x2 = _x1;
  _x1 = x;
  _y2 = _y1;
  _y1 = y;
  return y;
}

}  // namespace engine
