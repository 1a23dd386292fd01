#pragma once

#include <string>
#include <vector>

#include "engine/audio/synth/SynthLayer.h"

namespace engine {

// One note of a track: frequencies sounding together (a chord has several), from `step` for `steps`.
struct MusicNote {
  int step = 0;
  int steps = 1;
  float velocity = 1;
  std::vector<float> frequencies;  // empty: the instrument's own pitch (drums)
};

// One instrument of a music loop and what it plays, already laid out in steps.
struct MusicTrack {
  std::string name;
  SynthLayer instrument;
  float gain = 1;
  std::vector<MusicNote> notes;
};

}  // namespace engine
