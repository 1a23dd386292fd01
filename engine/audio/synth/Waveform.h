/*
 * Oscillator shapes a synth layer can choose from, stored in one byte.
 */
#pragma once

#include <cstdint>

namespace engine {

enum class Waveform : std::uint8_t { Sine, Square, Saw, Triangle, Noise };

}  // namespace engine
