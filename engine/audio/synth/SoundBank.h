#pragma once

#include <string>
#include <vector>

#include "engine/audio/synth/SoundDefinition.h"

namespace engine {

// The generator's parameter file: a sample rate, reusable instruments and the sounds to generate.
//
//   {"sampleRate": 44100,
//    "instruments": {"kick": {"wave": "sine", "freq": 150, "freqEnd": 45, ...}},
//    "sounds": {"UI_chon": {"peak": 0.7, "layers": [{"wave": "square", ...}]},
//               "music_home": {"music": {"bpm": 96, "bars": 4,
//                  "tracks": [{"instrument": "kick", "pattern": "x...x...x...x..."},
//                             {"instrument": {"use": "bass", "gain": 0.8}, "notes": "A1:4 C2:4 | E2+G2:8"}]}}}}
//
// A layer record may start from a named instrument with "use" and override its fields. Drum patterns
// give one character a step ('X' accent, 'x' normal, 'o' soft, '.' rest); note lists give
// "pitch[+pitch...]:steps" or "-:steps" for a rest. Both repeat until the loop is full.
class SoundBank {
 public:
  int sampleRate = 44100;
  std::vector<SoundDefinition> sounds;

  // Every problem is an AudioError naming `source` and the field, e.g.
  // "sounds.json: sounds.UI_chon.layers[0].wave: unknown waveform "sinus"". Sound names must be plain
  // file names (letters, digits, '_' and '-'), since they become the names of the files written.
  static SoundBank Parse(const std::string& jsonText, const std::string& source);
};

}  // namespace engine
