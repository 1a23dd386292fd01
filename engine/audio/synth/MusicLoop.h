#pragma once

#include <vector>

#include "engine/audio/synth/MusicTrack.h"

namespace engine {

// A few bars of music that repeat seamlessly: notes ringing past the end come back in at the start.
struct MusicLoop {
  float bpm = 120;
  int beatsPerBar = 4;
  int stepsPerBeat = 4;
  int bars = 4;
  std::vector<MusicTrack> tracks;

  int TotalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
  double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
  double LengthSeconds() const { return TotalSteps() * StepSeconds(); }
};

}  // namespace engine
