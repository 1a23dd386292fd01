#pragma once

#include "engine/audio/synth/SynthLayer.h"

namespace engine {

// The attack-decay-sustain-release level of a layer at a time since its start. Decay and release fall
// on a squared curve, which sounds closer to a struck or plucked body than a straight line.
class Envelope {
 public:
  explicit Envelope(const SynthLayer& layer);
  float Level(float t) const;
  float Length() const { return _attack + _decay + _hold + _release; }

 private:
  float _attack, _decay, _sustain, _hold, _release;
};

}  // namespace engine
