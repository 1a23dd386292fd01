/*
 * Computes a layer's level directly from the time, with no state between calls. Level subtracts
 * each finished stage from t, so every test sees the time within its own stage.
 */
#include "engine/audio/synth/Envelope.h"

#include <algorithm>

namespace engine {

Envelope::Envelope(const SynthLayer& layer)
    : _attack(std::max(layer.attack, 0.0f)),
      _decay(std::max(layer.decay, 0.0f)),
      _sustain(std::clamp(layer.sustain, 0.0f, 1.0f)),
      _hold(std::max(layer.hold, 0.0f)),
      _release(std::max(layer.release, 0.0f)) {}

float Envelope::Level(float t) const {
  if (t < 0) return 0;
  if (t < _attack) return t / _attack;
  t -= _attack;
  if (t < _decay) {
    const float x = 1.0f - t / _decay;
    // With a sustain of 0.5, halfway through the decay gives 0.5 + 0.5 * 0.25 = 0.625.
    return _sustain + (1.0f - _sustain) * x * x;
  }
  t -= _decay;
  if (t < _hold) return _sustain;
  t -= _hold;
  // A zero decay and hold release from the peak, not from a zero sustain.
  const float from = (_decay <= 0 && _hold <= 0) ? 1.0f : _sustain;
  if (t < _release) {
    const float x = 1.0f - t / _release;
    return from * x * x;
  }
  return 0;
}

}  // namespace engine
