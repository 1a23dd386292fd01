/*
 * Turns a note name into its equal-tempered frequency, reading a letter, an optional accidental,
 * an optional minus and one octave digit from left to right, with nullopt for other text.
 */
#include "engine/audio/synth/NotePitch.h"

#include <cmath>

namespace engine {

std::optional<float> NotePitch::Frequency(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  bool negative = false;
  if (i < name.size() && name[i] == '-') {
    negative = true;
    ++i;
  }
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
  int octave = name[i] - '0';
  if (negative) octave = -octave;
  if (octave < -1) return std::nullopt;
  // C4 gives 12 * 5 + 0 = 60. A4 gives 69, so the exponent is 0 and the result 440.
  const int midi = 12 * (octave + 1) + semitone;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

}  // namespace engine
