#include "engine/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Correction around a discontinuity at phase 0, for a phase step of dt.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

Oscillator::Oscillator(Waveform wave, float duty, std::uint32_t seed)
    : _wave(wave), _duty(std::clamp(duty, 0.05f, 0.95f)), _noise(seed ? seed : 0x9E3779B9u) {}

float Oscillator::Next(float frequency, float sampleRate) {
  const double dt = std::clamp(static_cast<double>(frequency) / sampleRate, 0.0, 0.5);
  const double p = _phase;
  double out = 0;
  switch (_wave) {
    case Waveform::Sine:
      out = std::sin(2.0 * std::numbers::pi * p);
      break;
    case Waveform::Saw:
      out = 2.0 * p - 1.0 - PolyBlep(p, dt);
      break;
    case Waveform::Square: {
      out = p < _duty ? 1.0 : -1.0;
      out += PolyBlep(p, dt);
      double q = p - _duty;
      if (q < 0) q += 1.0;
      out -= PolyBlep(q, dt);
      // A pulse that is not half up, half down has a constant offset; taking it out keeps the mix centred.
      out -= 2.0 * _duty - 1.0;
      break;
    }
    case Waveform::Triangle:
      out = 1.0 - 4.0 * std::abs(p - 0.5);
      break;
    case Waveform::Noise:
      _noise ^= _noise << 13;
      _noise ^= _noise >> 17;
      _noise ^= _noise << 5;
      out = static_cast<double>(_noise) / 2147483648.0 - 1.0;
      break;
  }
  _phase += dt;
  if (_phase >= 1.0) _phase -= 1.0;
  return static_cast<float>(out);
}

}  // namespace engine
